// The base world's workers, one template per worker kind (named by its WORKERS id): a stocky
// islander in the colours of the trade with its tool. "lumberjack" carries an axe and wears a
// knitted cap, "miner" a pickaxe and a helmet with a lamp, "farmer" a pitchfork and a wide straw
// hat, "porter" a big basket on the back and a headband. The load a worker carries stacks above
// its shoulders. They walk with NPCController on the workers' animator (the explorer's "Idle" and
// "Run", a wave, a tool stroke with every hit, cowering while stranded) and work through
// NPCWorkerController with a harvester that only hits when told.
#include <memory>

#include "content/prefabs/avatar_rig.h"
#include "content/prefabs/combat_art.h"
#include "content/prefabs/selection_colliders.h"
#include "content/ui/palette.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/template_library.h"
#include "game/economy/input_selectable.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/selection_feedback.h"
#include "game/world/harvester_controller.h"
#include "game/world/npc_controller.h"

namespace content {
namespace {

using combat_art::Part;
using eng::Color;
using eng::PrimitiveType;
using eng::Transform;
using eng::Vec3;

enum class Trade { Lumberjack, Miner, Farmer, Porter };

struct Look {
  Color shirt, trousers, hat;
};

const Color kSkin = Color::Hex(0xE8B88F);
const Color kBoots = Color::Hex(0x4E3424);
const Color kHandle = Color::Hex(0x9A6B3F);
const Color kSteel = Color::Hex(0xB8C4CC);
const Color kWicker = Color::Hex(0xC89A5B);

Look LookOf(Trade trade) {
  switch (trade) {
    case Trade::Lumberjack: return {Color::Hex(0xC0392B), Color::Hex(0x2C3E50), Color::Hex(0x27AE60)};
    case Trade::Miner: return {Color::Hex(0x7F8C8D), Color::Hex(0x5D4037), palette::kYellow};
    case Trade::Farmer: return {Color::Hex(0x5DADE2), Color::Hex(0x8D6E63), Color::Hex(0xEBCB7A)};
    case Trade::Porter: return {Color::Hex(0xE67E22), Color::Hex(0x34495E), palette::kTeal};
  }
  return {};
}

Transform* Joint(const char* name, Transform* parent, const Vec3& at) {
  eng::GameObject* go = eng::NewGameObject(name, parent);
  go->transform()->localPosition = at;
  return go->transform();
}

void NoShadow(eng::GameObject* go) { go->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off; }

// The tool in the right hand, head up and forward, so it reads from the camera above.
void Tool(Trade trade, Transform* shoulder) {
  Transform* grip = Joint("Tool", shoulder, Vec3(0.1f, -0.52f, 0.08f));
  grip->SetLocalEulerAngles(Vec3(60.0f, 0.0f, 0.0f));
  switch (trade) {
    case Trade::Lumberjack:
      Part(PrimitiveType::Cylinder, "Handle", grip, Vec3(0.0f, 0.3f, 0.0f), Vec3(0.07f, 0.36f, 0.07f), kHandle);
      Part(PrimitiveType::Box, "Blade", grip, Vec3(0.12f, 0.6f, 0.0f), Vec3(0.24f, 0.2f, 0.05f), kSteel);
      break;
    case Trade::Miner:
      Part(PrimitiveType::Cylinder, "Handle", grip, Vec3(0.0f, 0.3f, 0.0f), Vec3(0.07f, 0.36f, 0.07f), kHandle);
      Part(PrimitiveType::Capsule, "Pick", grip, Vec3(0.0f, 0.64f, 0.0f), Vec3(0.08f, 0.28f, 0.08f), kSteel,
           Vec3(0.0f, 0.0f, 90.0f));
      break;
    case Trade::Farmer:
      Part(PrimitiveType::Cylinder, "Handle", grip, Vec3(0.0f, 0.4f, 0.0f), Vec3(0.06f, 0.5f, 0.06f), kHandle);
      for (float x : {-0.09f, 0.0f, 0.09f})
        Part(PrimitiveType::Cylinder, "Tine", grip, Vec3(x, 0.98f, 0.0f), Vec3(0.03f, 0.12f, 0.03f), kSteel);
      Part(PrimitiveType::Box, "Bar", grip, Vec3(0.0f, 0.88f, 0.0f), Vec3(0.24f, 0.03f, 0.03f), kSteel);
      break;
    case Trade::Porter: break;  // the porter's tool is the basket on its back
  }
}

void Hat(Trade trade, Transform* head, const Color& colour) {
  switch (trade) {
    case Trade::Lumberjack:
      Part(PrimitiveType::Sphere, "Cap", head, Vec3(0.0f, 0.17f, -0.02f), Vec3(0.6f, 0.42f, 0.6f), colour);
      Part(PrimitiveType::Sphere, "Pompom", head, Vec3(0.0f, 0.42f, -0.04f), Vec3(0.16f), palette::kCream);
      break;
    case Trade::Miner:
      Part(PrimitiveType::Sphere, "Helmet", head, Vec3(0.0f, 0.14f, 0.0f), Vec3(0.68f, 0.5f, 0.68f), colour);
      NoShadow(Part(PrimitiveType::Cylinder, "Lamp", head, Vec3(0.0f, 0.2f, 0.32f), Vec3(0.14f, 0.04f, 0.14f),
                    palette::kCream, Vec3(80.0f, 0.0f, 0.0f)));
      break;
    case Trade::Farmer:
      Part(PrimitiveType::Disc, "Brim", head, Vec3(0.0f, 0.2f, 0.0f), Vec3(1.25f, 1.0f, 1.25f), colour);
      Part(PrimitiveType::Cylinder, "Crown", head, Vec3(0.0f, 0.3f, 0.0f), Vec3(0.48f, 0.12f, 0.48f), colour);
      break;
    case Trade::Porter:
      Part(PrimitiveType::Cylinder, "Headband", head, Vec3(0.0f, 0.12f, 0.0f), Vec3(0.64f, 0.05f, 0.64f), colour);
      break;
  }
}

eng::GameObject* BuildWorker(Trade trade, const char* name, eng::Transform* parent) {
  const Look look = LookOf(trade);
  eng::GameObject* root = eng::NewGameObject(name, parent);
  auto* capsule = root->AddComponent<eng::CapsuleCollider>();
  capsule->radius = 0.36f;
  capsule->height = 1.6f;
  capsule->center = Vec3(0.0f, 0.8f, 0.0f);
  auto* body = root->AddComponent<eng::Rigidbody>();
  body->SetFreezeRotation(true);
  body->SetMass(1.5f);
  auto* animator = root->AddComponent<eng::Animator>();
  animator->controller = WorkerAnimator();
  auto* npc = root->AddComponent<game::NPCController>();
  npc->MovementSpeed = 3.5f;  // WORKERS sets the kind's own speed at hiring
  npc->Acceleration = 8.0f;
  npc->Grip = 12.0f;
  npc->RunTriggerBool = "Run";
  npc->Animator = animator;

  Transform* pose = combat_art::CharacterRig(root);
  auto* rig = root->AddComponent<AvatarRig>();
  rig->Pose = pose;
  Transform* torso = Joint("Torso", pose, Vec3(0.0f, 0.6f, 0.0f));
  rig->Torso = torso;
  Part(PrimitiveType::Capsule, "Shirt", torso, Vec3(0.0f, 0.28f, 0.0f), Vec3(0.6f, 0.36f, 0.48f), look.shirt);
  Part(PrimitiveType::Cylinder, "Belt", torso, Vec3(0.0f, 0.06f, 0.0f), Vec3(0.58f, 0.05f, 0.46f), kBoots);
  float stackHeight = 0.8f;
  if (trade == Trade::Porter) {
    Part(PrimitiveType::Cylinder, "Basket", torso, Vec3(0.0f, 0.42f, -0.36f), Vec3(0.52f, 0.34f, 0.4f), kWicker);
    stackHeight = 0.95f;
  }
  eng::GameObject* stack = eng::NewGameObject("StackPoint", torso);
  stack->transform()->localPosition = Vec3(0.0f, stackHeight, -0.38f);
  stack->transform()->localScale = Vec3(0.5f);
  for (float side : {-1.0f, 1.0f}) {
    Transform* shoulder = Joint(side < 0 ? "ShoulderL" : "ShoulderR", torso, Vec3(0.34f * side, 0.52f, 0.0f));
    Part(PrimitiveType::Capsule, "Arm", shoulder, Vec3(0.04f * side, -0.22f, 0.0f), Vec3(0.19f, 0.24f, 0.19f), look.shirt,
         Vec3(0.0f, 0.0f, 8.0f * side));
    Part(PrimitiveType::Sphere, "Hand", shoulder, Vec3(0.08f * side, -0.5f, 0.02f), Vec3(0.19f), kSkin);
    (side < 0 ? rig->ShoulderL : rig->ShoulderR) = shoulder;
    if (side > 0) Tool(trade, shoulder);
  }
  Transform* head = Joint("Head", torso, Vec3(0.0f, 0.86f, 0.02f));
  rig->Head = head;
  Part(PrimitiveType::Sphere, "Face", head, Vec3(0.0f), Vec3(0.58f), kSkin);
  for (float side : {-1.0f, 1.0f})
    NoShadow(Part(PrimitiveType::Sphere, "Eye", head, Vec3(0.11f * side, 0.03f, 0.26f), Vec3(0.08f, 0.11f, 0.05f),
                  palette::kNight));
  if (trade == Trade::Lumberjack)
    Part(PrimitiveType::Sphere, "Beard", head, Vec3(0.0f, -0.16f, 0.18f), Vec3(0.42f, 0.3f, 0.3f), Color::Hex(0x8E5B34));
  Hat(trade, head, look.hat);
  for (float side : {-1.0f, 1.0f}) {
    Transform* hip = Joint(side < 0 ? "HipL" : "HipR", pose, Vec3(0.16f * side, 0.62f, 0.0f));
    Part(PrimitiveType::Capsule, "Leg", hip, Vec3(0.0f, -0.28f, 0.0f), Vec3(0.22f, 0.28f, 0.22f), look.trousers);
    Part(PrimitiveType::Box, "Boot", hip, Vec3(0.0f, -0.56f, 0.05f), Vec3(0.22f, 0.14f, 0.3f), kBoots);
    (side < 0 ? rig->HipL : rig->HipR) = hip;
  }
  npc->HipTransform = torso;

  // Hits only when the worker's own state machine says so; the load shows on its back.
  auto* harvester = root->AddComponent<game::HarvesterController>();
  harvester->HarvestRadius = 1.3f;
  harvester->DisableAutoHarvest = true;
  harvester->Display3dStack = true;
  harvester->MaxStackedModels = 8;
  harvester->stackColumn = 1;
  harvester->StackPivot = stack->transform();
  harvester->HarvestAnimationTrigger = "Attack";  // a stroke of the tool with every hit
  harvester->HarvestSFX = trade == Trade::Lumberjack ? "chop" : "swing";
  auto* worker = root->AddComponent<game::NPCWorkerController>();
  worker->CameraZoom = 9.0f;
  worker->SelectAnimationTrigger = "Select";  // a wave when presented or tapped
  // A tap on the worker: it stops, waves and says hello (so no click of its own).
  game::InputSelectable* selection = AddSelectionSphere(root->transform(), Vec3(0.0f, 0.9f, 0.0f), 0.8f);
  selection->CanDrag = false;
  selection->OnSelectSFX.clear();
  selection->gameObject()->AddComponent<game::WorkerSelectFeedback>();
  return root;
}

template <Trade trade>
eng::GameObject* Build(eng::Transform* parent) {
  static constexpr const char* kNames[] = {"Lumberjack", "Miner", "Farmer", "Porter"};
  return BuildWorker(trade, kNames[static_cast<int>(trade)], parent);
}

const bool registered = game::TemplateLibrary::Register({"lumberjack", &Build<Trade::Lumberjack>}) &&
                        game::TemplateLibrary::Register({"miner", &Build<Trade::Miner>}) &&
                        game::TemplateLibrary::Register({"farmer", &Build<Trade::Farmer>}) &&
                        game::TemplateLibrary::Register({"porter", &Build<Trade::Porter>});

}  // namespace
}  // namespace content
