// Pooled effects of a building under construction, registered by template id for VFXConfig:
// "building_smoke" (dust rolling round the site while it is built; it settles within a second
// once told to go), "building_scaffold" (poles, braces and planks that rise round the site) and
// "building_done" (the scaffold dressed in gold bunting with a hammer turning above it: the
// building waits for the player to complete it). The building places, moves and puts them away.
#include <cmath>
#include <memory>

#include "content/prefabs/combat_art.h"
#include "content/ui/palette.h"
#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/data/template_library.h"
#include "game/presentation/auto_destroy.h"
#include "game/presentation/toon_material_flasher.h"

namespace content {
namespace {

using eng::Color;
using eng::MinMaxCurve;
using eng::PrimitiveType;
using eng::Vec3;
using combat_art::Part;

const Color kPole = Color::Hex(0x8E6239), kPlank = Color::Hex(0xC08A56), kGold = Color::Hex(0xE9C46A),
            kRibbon = Color::Hex(0xE76F51), kIron = Color::Hex(0x5E6A73);

eng::GameObject* Smoke(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("BuildingSmoke", parent);
  // Waits until the building lets it go; then settles for a second and returns to the pool.
  auto* countdown = root->AddComponent<game::AutoDestroy>();
  countdown->autoStart = false;
  countdown->checkForParticles = false;
  countdown->disableInsteadOfDestroy = true;
  countdown->destroyAfter = 1.0f;
  eng::GameObject* go = eng::NewGameObject("Dust", root->transform());
  go->transform()->localPosition = Vec3(0.0f, 0.3f, 0.0f);
  go->transform()->SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->SetSharedMaterial(eng::Material::Copy(*eng::Material::DefaultParticle()));
  ps->main.loop = true;
  ps->main.duration = 1.0f;
  ps->main.simulationSpace = eng::ParticleSimulationSpace::World;
  ps->main.startLifetime = MinMaxCurve(1.2f, 1.8f);
  ps->main.startSpeed = MinMaxCurve(0.4f, 1.1f);
  ps->main.startSize = MinMaxCurve(0.8f, 1.5f);
  ps->main.gravityModifier = -0.05f;
  ps->main.drag = 0.6f;
  ps->emission.rateOverTime = 9.0f;
  ps->shape.shape = eng::ParticleShape::Cone;
  ps->shape.angle = 60.0f;
  ps->shape.radius = 1.8f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 0.6f;
  ps->sizeOverLifetime.end = 1.3f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = eng::ColorGradient(palette::kCream.WithAlpha(0.7f), palette::kMuted.WithAlpha(0.0f));
  return root;
}

// Poles at the corners of a 3.4 square, braces, two plank decks and a beam on a rope.
void Frame(eng::Transform* t) {
  constexpr float h = 3.4f, s = 1.7f;
  for (float x : {-s, s})
    for (float z : {-s, s}) Part(PrimitiveType::Box, "Pole", t, Vec3(x, h * 0.5f, z), Vec3(0.14f, h, 0.14f), kPole);
  for (float z : {-s, s})
    Part(PrimitiveType::Box, "Brace", t, Vec3(0.0f, 1.2f, z), Vec3(0.08f, 0.08f, 4.6f), kPole, Vec3(0.0f, 90.0f, 38.0f));
  for (float y : {1.2f, 2.6f}) {
    Part(PrimitiveType::Box, "Deck", t, Vec3(0.0f, y, -s), Vec3(3.6f, 0.08f, 0.5f), kPlank);
    Part(PrimitiveType::Box, "Deck", t, Vec3(-s, y, 0.0f), Vec3(0.5f, 0.08f, 3.6f), kPlank);
  }
  Part(PrimitiveType::Box, "Arm", t, Vec3(0.6f, h + 0.1f, s), Vec3(2.8f, 0.12f, 0.12f), kPole);
  Part(PrimitiveType::Box, "Rope", t, Vec3(1.8f, h - 0.6f, s), Vec3(0.03f, 1.2f, 0.03f), palette::kCream);
  Part(PrimitiveType::Box, "Beam", t, Vec3(1.8f, h - 1.25f, s), Vec3(1.2f, 0.2f, 0.2f), kPlank);
}

eng::GameObject* Scaffold(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("BuildingScaffold", parent);
  Frame(root->transform());
  return root;
}

// A hammer turning and bobbing over the finished work.
class Beacon : public eng::Component {
 public:
  Beacon() = default;
  Beacon(const Beacon& other) : eng::Component(other) {}
  void Update() override {
    t_ += eng::Time::deltaTime;
    transform()->localPosition = Vec3(0.0f, 5.0f + 0.3f * std::sin(3.0f * t_), 0.0f);
    transform()->SetLocalEulerAngles(Vec3(0.0f, 90.0f * t_, 0.0f));
  }

 private:
  float t_ = 0.0f;
};

eng::GameObject* Done(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("BuildingDone", parent);
  eng::Transform* t = root->transform();
  Frame(t);
  // Bunting along the top of the frame.
  for (int k = 0; k < 8; ++k) {
    const float x = -1.5f + 3.0f * static_cast<float>(k) / 7.0f;
    Part(PrimitiveType::Cone, "Pennant", t, Vec3(x, 3.2f, -1.75f), Vec3(0.32f, 0.4f, 0.05f), k % 2 ? kGold : kRibbon,
         Vec3(180.0f, 0.0f, 0.0f));
  }
  eng::GameObject* beacon = eng::NewGameObject("Hammer", t);
  beacon->transform()->localPosition = Vec3(0.0f, 5.0f, 0.0f);
  beacon->transform()->localScale = Vec3(1.8f);
  Part(PrimitiveType::Box, "Handle", beacon->transform(), Vec3(0.0f, -0.35f, 0.0f), Vec3(0.16f, 0.9f, 0.16f), kPlank);
  Part(PrimitiveType::Box, "Head", beacon->transform(), Vec3(0.0f, 0.15f, 0.0f), Vec3(0.8f, 0.36f, 0.36f), kGold);
  Part(PrimitiveType::Sphere, "Glint", beacon->transform(), Vec3(0.42f, 0.15f, 0.0f), Vec3(0.2f), kIron);
  beacon->AddComponent<Beacon>();
  // Flashed white as it appears; kept for the next time the pool hands it out.
  root->AddComponent<game::ToonMaterialFlasher>()->AutoDestroyWhenFinished = false;
  return root;
}

const bool registered = game::TemplateLibrary::Register({"building_smoke", &Smoke}) &&
                        game::TemplateLibrary::Register({"building_scaffold", &Scaffold}) &&
                        game::TemplateLibrary::Register({"building_done", &Done});

}  // namespace
}  // namespace content
