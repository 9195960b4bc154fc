// "HarvestSample": the island's resource fields on a plain meadow, toured by a gatherer that
// harvests as it passes, carries what flies to it stacked on its back and empties the stack
// boxes by stepping on them. The camera follows it. Used for screenshots, the frame-cost bench and
// the scene tests of harvesting until the island scene takes the fields over.
#include <vector>

#include "content/prefabs/avatar_harvester.h"
#include "content/prefabs/combat_art.h"
#include "content/scenes/island_fields.h"
#include "content/scenes/scene_kit.h"
#include "content/showcases/showcase_indices.h"
#include "content/ui/palette.h"
#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;

const Vec3 kCameraAngles(45.0f, 30.0f, 0.0f);

// Walks from stop to stop at a steady pace, resting a while at each, round and round.
class FieldTour : public eng::Component {
 public:
  std::vector<Vec3> stops;
  float speed = 4.5f;
  float rest = 4.0f;

  void FixedUpdate() override {
    if (stops.empty()) return;
    const float dt = eng::Time::deltaTime;
    if (resting_ > 0.0f) {
      resting_ -= dt;
      return;
    }
    Vec3 to = stops[next_] - transform()->position();
    to.y = 0.0f;
    const float distance = glm::length(to);
    if (distance < 0.3f) {
      resting_ = rest;
      next_ = (next_ + 1) % stops.size();
      return;
    }
    const Vec3 dir = to / distance;
    transform()->SetPosition(transform()->position() + dir * std::min(distance, speed * dt));
    transform()->SetRotation(eng::LookRotation(dir));
  }

 private:
  size_t next_ = 0;
  float resting_ = 1.0f;
};

// Keeps the camera where it was relative to its target.
class Follow : public eng::Component {
 public:
  eng::Ref<eng::Transform> target;
  void Start() override {
    if (target) offset_ = transform()->position() - target->position();
  }
  void LateUpdate() override {
    if (eng::Transform* t = target.Get()) transform()->SetPosition(t->position() + offset_);
  }

 private:
  Vec3 offset_{0.0f};
};

eng::GameObject* BuildGatherer(eng::Transform* parent, const Vec3& at) {
  eng::GameObject* root = eng::NewGameObject("Gatherer", parent);
  root->layer = eng::LayerMask::NameToLayer("Player");
  root->transform()->SetPosition(at);
  auto* capsule = root->AddComponent<eng::CapsuleCollider>();
  capsule->center = Vec3(0.0f, 1.0f, 0.0f);
  root->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
  combat_art::Part(PrimitiveType::Capsule, "Body", root->transform(), Vec3(0, 0.95f, 0), Vec3(0.9f, 0.55f, 0.8f), palette::kTeal);
  combat_art::Part(PrimitiveType::Sphere, "Head", root->transform(), Vec3(0, 1.85f, 0), Vec3(0.7f), palette::kSand);
  combat_art::Part(PrimitiveType::Box, "Pack", root->transform(), Vec3(0, 1.1f, -0.45f), Vec3(0.7f, 0.8f, 0.3f), palette::kNavy);
  eng::GameObject* stack = eng::NewGameObject("StackPoint", root->transform());
  stack->transform()->localPosition = Vec3(0.0f, 1.7f, -0.6f);
  // The explorer's own harvester, so the sample plays as the island does.
  AttachAvatarHarvester(root, stack->transform());
  return root;
}

void Build(eng::Scene&) {
  eng::RenderSettings::ResetToDefaults();
  AddSceneAssets();
  eng::Camera* camera = AddMainCamera(11.0f, kCameraAngles, Vec3(0.0f, 0.0f, 0.0f));
  eng::GameObject* world = eng::NewGameObject("World");
  eng::GameObject* ground =
      eng::CreatePrimitive(PrimitiveType::Disc, "Meadow", world->transform(), ToonMaterial(Color::Hex(0x7FB069)));
  ground->transform()->localScale = Vec3(52.0f, 1.0f, 52.0f);
  ground->layer = eng::LayerMask::NameToLayer("Environment");
  auto* floor = ground->AddComponent<eng::BoxCollider>();
  floor->size = Vec3(1.0f, 0.02f, 1.0f);
  floor->center = Vec3(0.0f, -0.01f, 0.0f);

  const IslandFields fields = PlaceIslandFields(world->transform());
  eng::GameObject* gatherer = BuildGatherer(world->transform(), Vec3(0.0f));
  auto* tour = gatherer->AddComponent<FieldTour>();
  // Beside each field (so its pieces are within reach), then home by the boxes.
  for (size_t i = 0; i < fields.fieldCentres.size(); ++i) {
    tour->stops.push_back(fields.fieldCentres[i] * 0.96f);
    if (i < fields.boxPositions.size()) tour->stops.push_back(fields.boxPositions[i]);
  }
  camera->gameObject()->AddComponent<Follow>()->target = gatherer->transform();
}

const bool registered = (eng::SceneManager::Register("HarvestSample", kHarvestSampleIndex, Build), true);

}  // namespace
}  // namespace content
