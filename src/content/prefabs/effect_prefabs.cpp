// Pooled effects, registered by template id for VFXConfig: "heal" (rising teal crosses in a soft
// glow), "ui_unlock" (a burst of gold sparkles around a flash) and "hit_spark" (a short spray of
// coral sparks). Each returns to its pool by deactivating once its particles are done.
#include <memory>

#include "content/ui/palette.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/image_painter.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "game/data/template_library.h"
#include "game/presentation/auto_destroy.h"

namespace content {
namespace {

using eng::Color;
using eng::MinMaxCurve;
using eng::Vec2;
using eng::Vec3;

// Builds a particle material on a private copy of the engine's default one, because setting the
// blend on the shared default would change everything else drawn with it. A null texture keeps
// whatever the default carries, which is how GlowMaterial gets its picture.
std::shared_ptr<eng::Material> ParticleMaterial(std::shared_ptr<eng::Texture> texture, bool additive) {
  auto m = eng::Material::Copy(*eng::Material::DefaultParticle());
  if (texture) m->SetMainTexture(std::move(texture));
  if (additive) m->blend = eng::BlendMode::Additive;
  return m;
}

// The static local runs its lambda on the first call only, so the picture is painted once and
// later calls return the same material. Bursts share it, so changing it at run time would show in
// each effect that uses it.
const std::shared_ptr<eng::Material>& PlusMaterial() {
  static const auto m = [] {
    eng::Image img(64, 64);
    eng::ImagePainter p(img);
    // Two bars crossing at the centre of the 64 px image: 24 + 16 / 2 = 32 across and 6 + 52 / 2 =
    // 32 up. Both are white so that the particle colours alone tint the cross.
    p.FillRoundedRect(eng::Rect{24, 6, 16, 52}, 8, eng::Paint::Solid(Color::White()));
    p.FillRoundedRect(eng::Rect{6, 24, 52, 16}, 8, eng::Paint::Solid(Color::White()));
    return ParticleMaterial(eng::MakeTexture(std::move(img), "HealCross"), false);
  }();
  return m;
}

const std::shared_ptr<eng::Material>& SparkleMaterial() {
  static const auto m = [] {
    eng::Image img(64, 64);
    eng::ImagePainter p(img);
    p.SoftCircle(Vec2(32, 32), 10, 12, eng::Paint::Solid(Color(1, 1, 1, 0.6f)));
    // Drawn over the soft circle, so the star stays crisp. Its reach of 30 from the centre at 32
    // ends at 62, inside the 64 px image.
    p.FillPolygon(eng::ImagePainter::Star(Vec2(32, 32), 30, 6, 4), eng::Paint::Solid(Color::White()));
    return ParticleMaterial(eng::MakeTexture(std::move(img), "Sparkle"), true);
  }();
  return m;
}

const std::shared_ptr<eng::Material>& GlowMaterial() {
  static const auto m = ParticleMaterial(nullptr, true);
  return m;
}

// A one-shot burst of `count` particles on a child facing up (the template's own rotation is
// left to whoever spawns it).
eng::ParticleSystem* Burst(eng::Transform* parent, const char* name, int count, const std::shared_ptr<eng::Material>& m) {
  eng::GameObject* go = eng::NewGameObject(name, parent);
  // Tips the emitter's forward axis upwards, which also lays a shape that is flat in local z, such
  // as the heal's box, level with the ground.
  go->transform()->SetLocalEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->SetSharedMaterial(m);
  ps->main.loop = false;
  ps->main.duration = 0.3f;
  // Particles already emitted stay where they are in the world if the effect's root moves
  // afterwards.
  ps->main.simulationSpace = eng::ParticleSimulationSpace::World;
  // With no steady rate, the single burst at time zero is the whole emission, so the particle
  // total is exactly `count`.
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {eng::ParticleBurst{0.0f, count}};
  ps->shape.radius = 0.0f;  // from the effect's own point unless a burst says otherwise
  // Only switched on here: each builder has to set its own start and end sizes and its own
  // gradient on the system returned.
  ps->sizeOverLifetime.enabled = true;
  ps->colorOverLifetime.enabled = true;
  return ps;
}

// The root: pooled, so it deactivates when done; the bursts are out by the end of the countdown.
eng::GameObject* EffectRoot(const char* name, eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject(name, parent);
  auto* countdown = root->AddComponent<game::AutoDestroy>();
  countdown->disableInsteadOfDestroy = true;
  // Far shorter than the particles live (up to 1.1 s in the heal), so the root must also wait for
  // them. That relies on leaving AutoDestroy's particle check at its default, unlike the hero's
  // bolt, which turns it off.
  countdown->destroyAfter = 0.1f;
  return root;
}

eng::GameObject* BuildHeal(eng::Transform* parent) {
  eng::GameObject* root = EffectRoot("HealVfx", parent);
  // A single motionless particle serves as the glow. Its size runs from 2.6 x 0.6 = 1.56 to 2.6 x
  // 1.2 = 3.12 while its alpha falls from 0.4 to zero, so it swells as it fades.
  auto* glow = Burst(root->transform(), "Glow", 1, GlowMaterial());
  glow->main.startLifetime = 0.7f;
  glow->main.startSpeed = 0.0f;
  glow->main.startSize = 2.6f;
  glow->sizeOverLifetime.start = 0.6f;
  glow->sizeOverLifetime.end = 1.2f;
  glow->colorOverLifetime.color = eng::ColorGradient(palette::kTeal.WithAlpha(0.4f), palette::kTeal.WithAlpha(0.0f));

  auto* crosses = Burst(root->transform(), "Crosses", 12, PlusMaterial());
  crosses->main.startLifetime = MinMaxCurve(0.7f, 1.1f);
  crosses->main.startSpeed = MinMaxCurve(1.8f, 3.0f);
  crosses->main.startSize = MinMaxCurve(0.28f, 0.48f);
  // Negative gravity keeps lifting the crosses while the drag wears down their starting speed, so
  // they float up instead of falling back.
  crosses->main.gravityModifier = -0.08f;
  crosses->main.drag = 1.2f;
  // Rising from the ground all around the one healed, not from inside it.
  crosses->shape.shape = eng::ParticleShape::Box;
  // Zero depth makes the box a flat sheet, level because Burst turns the child to face up; crosses
  // start up to 1.2 units from the centre along each side.
  crosses->shape.boxSize = Vec3(2.4f, 2.4f, 0.0f);
  crosses->sizeOverLifetime.start = 1.0f;
  crosses->sizeOverLifetime.end = 0.5f;
  // Pale at birth, full teal at 55% of the life, then fading out: a cross living 1.0 s starts to
  // fade at 0.55 s.
  crosses->colorOverLifetime.color =
      eng::ColorGradient(Color::Hex(0xB9F3E8), palette::kTeal, palette::kTeal.WithAlpha(0.0f), 0.55f);
  return root;
}

eng::GameObject* BuildUnlock(eng::Transform* parent) {
  eng::GameObject* root = EffectRoot("UnlockVfx", parent);
  // Grows from 3.4 x 0.3 = 1.02 to 3.4 x 1.3 = 4.42 within 0.45 s, and is gone before the
  // shortest-lived sparkle ends at 0.6 s.
  auto* flash = Burst(root->transform(), "Flash", 1, GlowMaterial());
  flash->main.startLifetime = 0.45f;
  flash->main.startSpeed = 0.0f;
  flash->main.startSize = 3.4f;
  flash->sizeOverLifetime.start = 0.3f;
  flash->sizeOverLifetime.end = 1.3f;
  flash->colorOverLifetime.color = eng::ColorGradient(palette::kCream.WithAlpha(0.9f), palette::kYellow.WithAlpha(0.0f));

  auto* sparkles = Burst(root->transform(), "Sparkles", 26, SparkleMaterial());
  sparkles->main.startLifetime = MinMaxCurve(0.6f, 1.0f);
  sparkles->main.startSpeed = MinMaxCurve(3.0f, 6.0f);
  sparkles->main.startSize = MinMaxCurve(0.3f, 0.6f);
  // The range is symmetric about zero, so sparkles turn in either direction.
  sparkles->main.startSpin = MinMaxCurve(-180.0f, 180.0f);
  sparkles->main.drag = 2.5f;
  sparkles->main.gravityModifier = 0.15f;
  // The sphere replaces Burst's point origin and sends the sparkles out in all directions; strong
  // drag then checks their speed so they hang before the light gravity pulls them down.
  sparkles->shape.shape = eng::ParticleShape::Sphere;
  sparkles->shape.radius = 0.2f;
  sparkles->sizeOverLifetime.start = 1.0f;
  sparkles->sizeOverLifetime.end = 0.1f;
  sparkles->colorOverLifetime.color = eng::ColorGradient(palette::kCream, palette::kYellow, palette::kOrange.WithAlpha(0.0f), 0.4f);
  return root;
}

eng::GameObject* BuildHitSpark(eng::Transform* parent) {
  eng::GameObject* root = EffectRoot("HitSparkVfx", parent);
  auto* flash = Burst(root->transform(), "Flash", 1, GlowMaterial());
  // Ends before even the shortest spark (0.18 s), so the flash marks the moment of impact and the
  // sparks carry on alone.
  flash->main.startLifetime = 0.16f;
  flash->main.startSpeed = 0.0f;
  flash->main.startSize = 1.6f;
  flash->sizeOverLifetime.start = 0.6f;
  flash->sizeOverLifetime.end = 1.2f;
  flash->colorOverLifetime.color = eng::ColorGradient(palette::kCream, palette::kCoral.WithAlpha(0.0f));

  // Reuses the plain glow material, so the sparks are small soft dots, without a texture of their
  // own.
  auto* sparks = Burst(root->transform(), "Sparks", 12, GlowMaterial());
  sparks->main.startLifetime = MinMaxCurve(0.18f, 0.38f);
  sparks->main.startSpeed = MinMaxCurve(5.0f, 9.0f);
  sparks->main.startSize = MinMaxCurve(0.12f, 0.26f);
  sparks->main.drag = 3.0f;
  sparks->main.gravityModifier = 0.6f;
  sparks->shape.shape = eng::ParticleShape::Sphere;
  sparks->shape.radius = 0.1f;
  sparks->sizeOverLifetime.start = 1.0f;
  sparks->sizeOverLifetime.end = 0.2f;
  sparks->colorOverLifetime.color = eng::ColorGradient(palette::kCream, palette::kOrange, palette::kCoral.WithAlpha(0.0f), 0.3f);
  return root;
}

// The builders are registered while this constant is initialized. && stops at the first false, so
// a failed registration also skips those after it.
const bool registered = game::TemplateLibrary::Register({"heal", &BuildHeal}) &&
                        game::TemplateLibrary::Register({"ui_unlock", &BuildUnlock}) &&
                        game::TemplateLibrary::Register({"hit_spark", &BuildHitSpark});

}  // namespace
}  // namespace content
