// Pooled effects of harvesting, registered by template id for VFXConfig: "harvest_chips" (wood
// chips), "harvest_dust" (grit off rock, ore and bone), "harvest_chaff" (straw), "harvest_shards"
// (glints off crystal), "harvest_deplete" (the puff as the last stack goes) and "harvest_swing"
// (a quick ring over the harvester when a swing lands). Each deactivates itself when done.
#include <memory>

#include "content/ui/palette.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/data/template_library.h"
#include "game/presentation/auto_destroy.h"

namespace content {
namespace {

using eng::Color;
using eng::MinMaxCurve;
using eng::Vec3;

const std::shared_ptr<eng::Material>& Soft() {
  static const auto m = eng::Material::Copy(*eng::Material::DefaultParticle());
  return m;
}

eng::GameObject* Root(const char* name, eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject(name, parent);
  auto* countdown = root->AddComponent<game::AutoDestroy>();
  countdown->disableInsteadOfDestroy = true;
  countdown->destroyAfter = 0.1f;
  return root;
}

// Bits thrown up and out from a point a little above the ground, falling back under gravity.
eng::GameObject* Spray(eng::Transform* parent, const char* name, int count, Color from, Color to, float size, float speed,
                       float gravity) {
  eng::GameObject* root = Root(name, parent);
  eng::GameObject* go = eng::NewGameObject("Bits", root->transform());
  go->transform()->localPosition = Vec3(0.0f, 1.0f, 0.0f);
  go->transform()->SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->SetSharedMaterial(Soft());
  ps->main.loop = false;
  ps->main.duration = 0.3f;
  ps->main.simulationSpace = eng::ParticleSimulationSpace::World;
  ps->main.startLifetime = MinMaxCurve(0.35f, 0.6f);
  ps->main.startSpeed = MinMaxCurve(0.6f * speed, speed);
  ps->main.startSize = MinMaxCurve(0.6f * size, size);
  ps->main.gravityModifier = gravity;
  ps->main.drag = 1.0f;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {eng::ParticleBurst{0.0f, count}};
  ps->shape.shape = eng::ParticleShape::Cone;
  ps->shape.angle = 40.0f;
  ps->shape.radius = 0.3f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1.0f;
  ps->sizeOverLifetime.end = 0.3f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = eng::ColorGradient(from, to.WithAlpha(0.0f));
  return root;
}

eng::GameObject* Chips(eng::Transform* p) {
  return Spray(p, "HarvestChips", 10, Color::Hex(0xE3C08D), Color::Hex(0x8A5A3B), 0.22f, 5.0f, 1.2f);
}
eng::GameObject* Dust(eng::Transform* p) {
  return Spray(p, "HarvestDust", 12, Color::Hex(0xD6DCDD), Color::Hex(0x7E898C), 0.3f, 4.0f, 0.6f);
}
eng::GameObject* Chaff(eng::Transform* p) {
  return Spray(p, "HarvestChaff", 12, palette::kCream, palette::kYellow, 0.2f, 3.5f, 0.3f);
}
eng::GameObject* Shards(eng::Transform* p) {
  return Spray(p, "HarvestShards", 10, Color::Hex(0xE6FBFF), Color::Hex(0x6FD3E0), 0.2f, 5.5f, 0.8f);
}
eng::GameObject* Deplete(eng::Transform* p) {
  return Spray(p, "HarvestDeplete", 20, palette::kCream.WithAlpha(0.8f), palette::kMuted, 0.55f, 3.0f, -0.1f);
}

eng::GameObject* Swing(eng::Transform* parent) {
  eng::GameObject* root = Root("HarvestSwing", parent);
  eng::GameObject* go = eng::NewGameObject("Ring", root->transform());
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  auto m = eng::Material::Copy(*eng::Material::DefaultParticle());
  m->blend = eng::BlendMode::Additive;
  ps->SetSharedMaterial(m);
  ps->main.loop = false;
  ps->main.duration = 0.2f;
  ps->main.startLifetime = 0.25f;
  ps->main.startSpeed = 0.0f;
  ps->main.startSize = 1.2f;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {eng::ParticleBurst{0.0f, 1}};
  ps->shape.radius = 0.0f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 0.4f;
  ps->sizeOverLifetime.end = 1.0f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = eng::ColorGradient(palette::kCream.WithAlpha(0.5f), palette::kYellow.WithAlpha(0.0f));
  return root;
}

const bool registered = game::TemplateLibrary::Register({"harvest_chips", &Chips}) &&
                        game::TemplateLibrary::Register({"harvest_dust", &Dust}) &&
                        game::TemplateLibrary::Register({"harvest_chaff", &Chaff}) &&
                        game::TemplateLibrary::Register({"harvest_shards", &Shards}) &&
                        game::TemplateLibrary::Register({"harvest_deplete", &Deplete}) &&
                        game::TemplateLibrary::Register({"harvest_swing", &Swing});

}  // namespace
}  // namespace content
