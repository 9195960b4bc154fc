// The produce of every item, registered as "produce_<item>": small pieces that fly from the
// resource to whoever harvests it and stack on a back or in a box: a log, a stone, a sheaf,
// an ingot, a crystal and a bone. Each carries a light body and a collider on the produce layer.
#include <string>

#include "content/prefabs/combat_art.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "game/data/template_library.h"
#include "game/world/harvestable_produce_controller.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Transform;
using eng::Vec3;

eng::GameObject* ProduceRoot(Transform* parent, const char* name, const Vec3& size) {
  eng::GameObject* root = eng::NewGameObject(name, parent);
  root->layer = eng::LayerMask::NameToLayer("Produce");
  root->AddComponent<eng::BoxCollider>()->size = size;
  auto* body = root->AddComponent<eng::Rigidbody>();
  body->SetMass(0.3f);
  body->SetAngularDrag(0.5f);
  auto* produce = root->AddComponent<game::HarvestableProduceController>();
  // A short hop that lands by the resource, a breath on the ground, then home.
  produce->AnimationForceMult = 0.28f;
  produce->CollectionDelay = 0.9f;
  return root;
}

eng::GameObject* Log(Transform* parent) {
  eng::GameObject* root = ProduceRoot(parent, "ProduceWood", Vec3(0.6f, 0.3f, 0.3f));
  combat_art::Part(PrimitiveType::Cylinder, "Log", root->transform(), Vec3(0), Vec3(0.3f, 0.3f, 0.3f), Color::Hex(0x8A5A3B),
                   Vec3(0, 0, 90));
  for (float end : {-0.31f, 0.31f})
    combat_art::Part(PrimitiveType::Disc, "Ring", root->transform(), Vec3(end, 0, 0), Vec3(0.26f, 1, 0.26f), Color::Hex(0xE3C08D),
                     Vec3(0, 0, end < 0 ? 90.0f : -90.0f));
  return root;
}

eng::GameObject* Stone(Transform* parent) {
  eng::GameObject* root = ProduceRoot(parent, "ProduceStone", Vec3(0.5f, 0.4f, 0.45f));
  combat_art::Part(PrimitiveType::Box, "Block", root->transform(), Vec3(0), Vec3(0.5f, 0.4f, 0.45f), Color::Hex(0x9AA5A8),
                   Vec3(0, 12, 0));
  return root;
}

eng::GameObject* Sheaf(Transform* parent) {
  eng::GameObject* root = ProduceRoot(parent, "ProduceWheat", Vec3(0.7f, 0.3f, 0.3f));
  combat_art::Part(PrimitiveType::Capsule, "Sheaf", root->transform(), Vec3(0), Vec3(0.28f, 0.36f, 0.28f), Color::Hex(0xE9C46A),
                   Vec3(0, 0, 90));
  combat_art::Part(PrimitiveType::Cylinder, "Tie", root->transform(), Vec3(0), Vec3(0.3f, 0.04f, 0.3f), Color::Hex(0xC0743A),
                   Vec3(0, 0, 90));
  return root;
}

eng::GameObject* Ingot(Transform* parent) {
  eng::GameObject* root = ProduceRoot(parent, "ProduceIron", Vec3(0.6f, 0.25f, 0.32f));
  combat_art::Part(PrimitiveType::Box, "Ingot", root->transform(), Vec3(0), Vec3(0.6f, 0.22f, 0.32f), Color::Hex(0x6E7479));
  combat_art::Part(PrimitiveType::Box, "Top", root->transform(), Vec3(0, 0.12f, 0), Vec3(0.48f, 0.04f, 0.22f), Color::Hex(0xA9B2B8));
  return root;
}

eng::GameObject* Crystal(Transform* parent) {
  eng::GameObject* root = ProduceRoot(parent, "ProduceGem", Vec3(0.35f, 0.55f, 0.35f));
  combat_art::Part(PrimitiveType::Cone, "Up", root->transform(), Vec3(0, 0.12f, 0), Vec3(0.36f, 0.3f, 0.36f), Color::Hex(0x6FD3E0));
  combat_art::Part(PrimitiveType::Cone, "Down", root->transform(), Vec3(0, -0.12f, 0), Vec3(0.36f, 0.3f, 0.36f), Color::Hex(0x4FB3C8),
                   Vec3(180, 0, 0));
  return root;
}

eng::GameObject* Bone(Transform* parent) {
  eng::GameObject* root = ProduceRoot(parent, "ProduceBone", Vec3(0.75f, 0.22f, 0.22f));
  combat_art::Part(PrimitiveType::Capsule, "Shaft", root->transform(), Vec3(0), Vec3(0.14f, 0.3f, 0.14f), Color::Hex(0xF2EBDD),
                   Vec3(0, 0, 90));
  for (float end : {-0.32f, 0.32f})
    combat_art::Part(PrimitiveType::Sphere, "Knob", root->transform(), Vec3(end, 0, 0), Vec3(0.22f), Color::Hex(0xF2EBDD));
  return root;
}

const bool registered = game::TemplateLibrary::Register({"produce_wood", &Log}) &&
                        game::TemplateLibrary::Register({"produce_stone", &Stone}) &&
                        game::TemplateLibrary::Register({"produce_wheat", &Sheaf}) &&
                        game::TemplateLibrary::Register({"produce_iron", &Ingot}) &&
                        game::TemplateLibrary::Register({"produce_gem", &Crystal}) &&
                        game::TemplateLibrary::Register({"produce_bone", &Bone});

}  // namespace
}  // namespace content
