// "BuildingLooksShowcase": every look of every island building side by side, a row per building
// from its staked-out site (left) to the finished building (right), for judging that each level
// visibly grows (`make shot SHOT_SCENES=BuildingLooksShowcase SHOT_SIZE=1600x900`).
#include <vector>

#include "content/scenes/island_buildings.h"
#include "content/scenes/island_town.h"
#include "content/scenes/scene_kit.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/economy/building_controller.h"
#include "game/economy/order_box.h"

namespace content {
namespace {

using eng::Vec3;

constexpr float kColumn = 6.0f, kRow = 9.0f;

// Lays the buildings out in rows once they are set up, every look shown.
class Catalogue : public eng::Component {
 public:
  std::vector<eng::Ref<game::BuildingController>> buildings;
  void Start() override {
    for (size_t row = 0; row < buildings.size(); ++row) {
      game::BuildingController* b = buildings[row].Get();
      if (!b) continue;
      if (game::OrderBox* box = b->OrderBox.Get()) box->gameObject()->SetActive(false);
      const float z = kRow * (0.5f * static_cast<float>(buildings.size() - 1) - static_cast<float>(row));
      b->transform()->SetPosition(Vec3(-0.5f * kColumn * static_cast<float>(b->LevelRenders.size() - 1), 0.0f, z));
      b->transform()->SetLocalEulerAngles(Vec3(0.0f));
      for (size_t i = 0; i < b->LevelRenders.size(); ++i)
        if (eng::GameObject* look = b->LevelRenders[i].Get()) {
          look->transform()->localPosition = Vec3(kColumn * static_cast<float>(i), 0.0f, 0.0f);
          look->SetActive(true);
        }
    }
  }
};

void Build(eng::Scene&) {
  eng::RenderSettings::ResetToDefaults();
  eng::RenderSettings::current.lightDirection = eng::Normalize(Vec3(0.45f, -0.8f, 0.4f));
  AddSceneAssets();
  AddMainCamera(34.0f, Vec3(52.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 0.0f));
  eng::GameObject* world = eng::NewGameObject("World");
  eng::GameObject* ground =
      eng::CreatePrimitive(eng::PrimitiveType::Disc, "Meadow", world->transform(), ToonMaterial(eng::Color::Hex(0x7FB069)));
  ground->transform()->localScale = Vec3(120.0f, 1.0f, 120.0f);
  auto* catalogue = world->AddComponent<Catalogue>();
  catalogue->buildings = {island::BuildTownHall(world->transform()), island::BuildLumberCamp(world->transform()),
                          island::BuildQuarry(world->transform()),   island::BuildWatchtower(world->transform()),
                          island::BuildFarm(world->transform()),     island::BuildIronMine(world->transform())};
}

const bool registered = (eng::SceneManager::Register("BuildingLooksShowcase", kBuildingLooksShowcaseIndex, Build), true);

}  // namespace
}  // namespace content
