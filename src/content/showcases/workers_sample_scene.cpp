// "WorkersSample": three work camps on a meadow, each a stack box with its workers: lumberjacks
// and a porter by a wood, miners by a quarry, farmers by a wheat field. The workers go round on
// their own (walk out, harvest, carry home, unload, wait in a row once the box is full). Used for
// screenshots of the workers and to watch them at work until the island's buildings employ them.
#include <string>

#include "content/scenes/scene_kit.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/data/template_library.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/stack_box.h"
#include "game/economy/fixed_worker_employer.h"
#include "game/world/harvestable_regen_controller.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Vec3;


struct CampPlan {
  const char* item;
  Vec3 at;
  Vec3 field;  // the centre of its resources
  const char* workers[3];
};

void Spawn(const char* templateId, const Vec3& at) {
  if (auto prefab = game::TemplateLibrary::Find(templateId)) eng::Instantiate(*prefab, at, eng::QuatIdentity());
}

void BuildCamp(eng::Transform* parent, const CampPlan& plan, uint32_t boxId) {
  eng::GameObject* go = eng::NewGameObject(std::string("Camp_") + plan.item, parent);
  go->transform()->SetPosition(plan.at);
  auto* camp = go->AddComponent<game::FixedWorkerEmployer>();
  camp->row.harvestId = plan.item;
  eng::GameObject* boxObject = eng::Instantiate(*game::TemplateLibrary::Find("stack_box"), plan.at, eng::QuatIdentity());
  boxObject->GetComponent<game::UniqueID>()->SetSpecificID(boxId);
  auto* box = boxObject->GetComponent<game::StackBox>();
  box->MaxSize = 24;
  box->enableOfflineCollect = false;
  camp->box = box;
  // Resources in a loose ring around the field's centre.
  for (int i = 0; i < 9; ++i) {
    const float a = 0.7f * static_cast<float>(i);
    const float r = 1.5f + 0.9f * static_cast<float>(i % 3);
    const std::string id = std::string("harvest_") + plan.item + "_" + static_cast<char>('a' + i % 3);
    Spawn(id.c_str(), plan.field + Vec3(r * std::cos(a), 0.0f, r * std::sin(a)));
  }
  auto& slots = game::BuildingsSlotController::Instance();
  int index = -1;
  for (const char* kind : plan.workers) {
    if (!kind) continue;
    auto prefab = game::TemplateLibrary::Find(kind);
    if (!prefab) continue;
    eng::GameObject* worker = eng::Instantiate(*prefab, plan.at + Vec3(static_cast<float>(index) * 1.3f, 0, -2.6f), eng::QuatIdentity());
    worker->GetComponent<game::NPCWorkerController>()->Init(camp, slots.CreateWorkerInstance(kind), index++);
  }
}

void Build(eng::Scene&) {
  eng::RenderSettings::ResetToDefaults();
  AddSceneAssets();
  AddMainCamera(17.0f, Vec3(45.0f, 30.0f, 0.0f), Vec3(-1.0f, 0.0f, -1.0f));
  eng::NewGameObject("RegenClock")->AddComponent<game::HarvestableRegenUpdateController>();
  eng::GameObject* world = eng::NewGameObject("World");
  eng::GameObject* ground =
      eng::CreatePrimitive(PrimitiveType::Disc, "Meadow", world->transform(), ToonMaterial(Color::Hex(0x7FB069)));
  ground->transform()->localScale = Vec3(60.0f, 1.0f, 60.0f);
  ground->layer = eng::LayerMask::NameToLayer("Environment");
  auto* floor = ground->AddComponent<eng::BoxCollider>();
  floor->size = Vec3(1.0f, 0.02f, 1.0f);
  floor->center = Vec3(0.0f, -0.01f, 0.0f);
  const CampPlan plans[] = {
      {"wood", Vec3(-6.0f, 0, 0), Vec3(-9.0f, 0, 9.0f), {"lumberjack", "lumberjack", "porter"}},
      {"stone", Vec3(6.0f, 0, 0), Vec3(9.0f, 0, 9.0f), {"miner", "miner", nullptr}},
      {"wheat", Vec3(0.0f, 0, -8.0f), Vec3(0.0f, 0, -15.0f), {"farmer", "farmer", nullptr}},
  };
  uint32_t id = 0x57000001;
  for (const CampPlan& plan : plans) BuildCamp(world->transform(), plan, id++);
}

const bool registered = (eng::SceneManager::Register("WorkersSample", kWorkersSampleIndex, Build), true);

}  // namespace
}  // namespace content
