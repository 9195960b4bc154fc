// "PhysicsSample": the physics layer at work on a patch of the base world. Capsule characters
// wander by velocity between rocks, produce crates are tossed out of a chest and pile up with
// spin, a trigger pad counts how long anything stands on it, and a tap lifts whatever the ray
// through the finger meets.
#include <cmath>
#include <cstdio>
#include <vector>

#include "content/scenes/scene_kit.h"
#include "content/showcases/showcase_indices.h"
#include "content/ui/palette.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_property.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec3;

// The field is a long plateau that runs away from the camera, so it fills a phone held upright.
// Places on it are given across (s, to the right on screen) and along it (d, away from the camera).
constexpr float kHalfWidth = 4.5f;
constexpr float kHalfLength = 11.0f;
constexpr float kYaw = 45.0f;  // the camera's, and the field's
const Vec3 kCameraAngles(40.0f, kYaw, 0.0f);

Vec3 Field(float across, float along, float y = 0.0f) {
  const float k = 0.70710678f;
  return Vec3((along + across) * k, y, (along - across) * k);
}

const Vec3 kChestAt = Field(-2.4f, 7.6f);
const Vec3 kPileAt = Field(-0.6f, 5.0f);
const Vec3 kPadAt = Field(1.4f, -6.8f);

eng::GameObject* Prim(eng::PrimitiveType type, const char* name, const Vec3& at, const Vec3& scale, Color c,
                      eng::Transform* parent, bool shadow = true) {
  eng::GameObject* go = eng::CreatePrimitive(type, name, parent, ToonMaterial(c));
  go->transform()->localPosition = at;
  go->transform()->localScale = scale;
  if (!shadow) go->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  return go;
}

// A short white flash on the object's meshes, as a picked object shows it was touched.
class PickFlash : public eng::Component {
 public:
  void Flash() { left_ = kDuration; }
  void Update() override {
    if (left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - eng::Time::deltaTime);
    block_.SetFloat(eng::ShaderProperty::ShnIntense, 0.9f * left_ / kDuration);
    renderers_.clear();
    gameObject()->GetComponentsInChildren(renderers_);
    for (eng::MeshRenderer* r : renderers_) r->SetPropertyBlock(block_);
  }

 private:
  static constexpr float kDuration = 0.35f;
  float left_ = 0.0f;
  eng::MaterialPropertyBlock block_;
  std::vector<eng::MeshRenderer*> renderers_;
};

// Walks towards a wander spot inside the field, as the base world's characters do: it turns at
// a limited rate, writes only the horizontal velocity on every physics step and keeps the body's
// own fall. It picks a new spot on arrival, or after a while when something blocks the way.
class Wanderer : public eng::Component {
 public:
  float speed = 2.4f;
  float turnRate = 3.5f;  // radians per second

  void Start() override {
    body_ = GetComponent<eng::Rigidbody>();
    PickSpot();
  }

  void FixedUpdate() override {
    eng::Rigidbody* rb = body_.Get();
    if (!rb) return;
    const float dt = eng::Time::deltaTime;
    Vec3 to = spot_ - transform()->position();
    to.y = 0.0f;
    patience_ -= dt;
    if (glm::length(to) < 0.7f || patience_ <= 0.0f) PickSpot();
    Vec3 facing = transform()->forward();
    facing.y = 0.0f;
    facing = eng::Normalize(eng::RotateTowards(eng::Normalize(facing), eng::Normalize(to), turnRate * dt, 0.0f));
    if (facing == Vec3(0.0f)) facing = Vec3(0, 0, 1);
    rb->SetRotation(eng::LookRotation(facing));
    Vec3 v = rb->velocity();
    rb->SetVelocity(Vec3(facing.x * speed, v.y, facing.z * speed));
  }

 private:
  void PickSpot() {
    spot_ = Field(eng::Random::Range(-kHalfWidth + 1.0f, kHalfWidth - 1.0f), eng::Random::Range(-kHalfLength + 1.5f, kHalfLength - 1.5f));
    patience_ = eng::Random::Range(3.0f, 5.5f);
  }

  eng::Ref<eng::Rigidbody> body_;
  Vec3 spot_{0.0f};
  float patience_ = 0.0f;
};

// Tosses the crates of its pool out of the chest one after another, up and towards the pile,
// with a spin; when every crate has flown, the oldest one in the pile goes again.
class CrateSpout : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Rigidbody>> crates;
  float interval = 0.55f;

  void Update() override {
    timer_ -= eng::Time::deltaTime;
    if (timer_ > 0.0f || crates.empty()) return;
    timer_ = interval;
    eng::Rigidbody* rb = crates[next_ % crates.size()].Get();
    ++next_;
    if (!rb) return;
    Vec3 mouth = transform()->position() + Vec3(0.0f, 1.3f, 0.0f);
    rb->SetPosition(mouth);
    rb->SetVelocity(Vec3(0.0f));
    Vec3 toward = eng::Normalize(kPileAt - mouth + Vec3(eng::Random::Range(-0.8f, 0.8f), 0.0f, eng::Random::Range(-0.8f, 0.8f)));
    rb->AddForce(Vec3(toward.x * 2.6f, 6.5f, toward.z * 2.6f), eng::ForceMode::VelocityChange);
    rb->AddTorque(eng::Random::onUnitSphere() * 10.0f, eng::ForceMode::VelocityChange);
    if (auto* lid = transform()->Find("Lid")) lidKick_ = 1.0f, lid_ = lid;
  }

  void LateUpdate() override {
    // The lid pops open a little with every toss.
    if (!lid_ || lidKick_ <= 0.0f) return;
    lidKick_ = std::max(0.0f, lidKick_ - eng::Time::deltaTime * 4.0f);
    lid_->SetLocalEulerAngles(Vec3(-35.0f * std::sin(lidKick_ * eng::kPi), 0.0f, 0.0f));
  }

 private:
  float timer_ = 0.2f;
  size_t next_ = 0;
  float lidKick_ = 0.0f;
  eng::Transform* lid_ = nullptr;  // our own child: lives and dies with us
};

// Counts the time anything stands on the pad (one count per physics step, however many stand on
// it) and shows it over the pad; the plate lights up while it is occupied.
class OccupancyPad : public eng::Component {
 public:
  eng::Ref<eng::TextRenderer> label;
  eng::Ref<eng::MeshRenderer> plate;
  double occupiedSeconds = 0.0;

  void OnTriggerEnter(eng::Collider*) override { Count(); }
  void OnTriggerStay(eng::Collider*) override { Count(); }

  void Update() override {
    const bool occupied = eng::Time::fixedTime - lastCounted_ < 0.05;
    if (occupied != shownOccupied_) {
      shownOccupied_ = occupied;
      block_.SetColor(eng::ShaderProperty::Color, occupied ? palette::kYellow : palette::kTeal);
      if (auto* p = plate.Get()) p->SetPropertyBlock(block_);
    }
    const long tenths = static_cast<long>(occupiedSeconds * 10.0);
    if (tenths == shownTenths_) return;
    shownTenths_ = tenths;
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%ld s", tenths / 10, tenths % 10);
    if (auto* l = label.Get()) l->text = text;
  }

 private:
  void Count() {
    if (eng::Time::fixedTime == lastCounted_) return;
    lastCounted_ = eng::Time::fixedTime;
    occupiedSeconds += eng::Time::deltaTime;
  }

  double lastCounted_ = -1.0;
  long shownTenths_ = -1;
  bool shownOccupied_ = true;
  eng::MaterialPropertyBlock block_;
};

// A tap sends a ray from the camera through the finger: a body it meets hops up with a spin.
class TapPicker : public eng::Component {
 public:
  void Update() override {
    if (!eng::Input::GetMouseButtonDown(0)) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(cam->ScreenPointToRay(eng::Input::mousePosition()), hit, eng::Physics::kInfinity,
                               eng::Physics::kAllLayers, eng::QueryTriggerInteraction::Ignore))
      return;
    eng::Rigidbody* rb = hit.rigidbody();
    if (!rb || rb->isKinematic()) return;
    rb->AddForce(Vec3(0.0f, 5.5f, 0.0f), eng::ForceMode::VelocityChange);
    rb->AddTorque(eng::Random::onUnitSphere() * 6.0f, eng::ForceMode::VelocityChange);
    if (auto* flash = rb->gameObject()->GetComponent<PickFlash>()) flash->Flash();
  }
};

// --- the scene ----------------------------------------------------------------------------

void BuildGround(eng::Transform* root) {
  // The sand plateau on a darker rim, standing on one static box.
  eng::GameObject* field = eng::NewGameObject("Field", root);
  field->transform()->SetEulerAngles(Vec3(0.0f, kYaw, 0.0f));
  const Vec3 size(2.0f * kHalfWidth + 1.0f, 1.0f, 2.0f * kHalfLength + 1.0f);
  Prim(eng::PrimitiveType::Box, "GroundEdge", Vec3(0, -0.42f, 0), Vec3(size.x + 0.3f, 0.7f, size.z + 0.3f), palette::kSandEdge,
       field->transform(), false);
  Prim(eng::PrimitiveType::Box, "Ground", Vec3(0, -0.05f, 0), Vec3(size.x, 0.1f, size.z), palette::kSand, field->transform(), false);
  eng::GameObject* floor = eng::NewGameObject("Floor", field->transform());
  floor->transform()->localPosition = Vec3(0, -0.5f, 0);
  floor->AddComponent<eng::BoxCollider>()->size = size;
  floor->layer = eng::LayerMask::NameToLayer("Environment");
  // A low wall of stones along the edge keeps everything on the field.
  auto stone = [&](float across, float along, int i) {
    eng::GameObject* s = Prim(eng::PrimitiveType::Sphere, "EdgeStone", Field(across, along, 0.3f), Vec3(1.2f, 0.75f, 1.2f),
                              i % 3 == 0 ? palette::kTeal : palette::kSandEdge, root);
    s->AddComponent<eng::SphereCollider>();
    s->layer = eng::LayerMask::NameToLayer("Environment");
  };
  int i = 0;
  for (float d = -kHalfLength; d <= kHalfLength + 0.01f; d += 1.375f) {
    stone(-kHalfWidth, d, i++);
    stone(kHalfWidth, d, i++);
  }
  for (float a = -kHalfWidth + 1.5f; a <= kHalfWidth - 1.4f; a += 1.5f) {
    stone(a, -kHalfLength, i++);
    stone(a, kHalfLength, i++);
  }
}

void BuildObstacles(eng::Transform* root) {
  struct Rock {
    float across, along;
    Vec3 size;
    float yaw;
    Color color;
  };
  const Rock rocks[] = {
      {2.4f, 2.8f, Vec3(1.6f, 1.1f, 1.2f), 20.0f, palette::kNavy},
      {-2.6f, 0.8f, Vec3(1.1f, 0.8f, 1.1f), 55.0f, palette::kTeal},
      {1.2f, -2.4f, Vec3(1.0f, 1.4f, 1.0f), 10.0f, palette::kNavy},
      {-2.2f, -5.2f, Vec3(1.4f, 1.0f, 0.9f), -30.0f, palette::kTeal},
  };
  for (const Rock& r : rocks) {
    eng::GameObject* go = Prim(eng::PrimitiveType::Box, "Rock", Field(r.across, r.along, r.size.y * 0.5f), r.size, r.color, root);
    go->transform()->SetEulerAngles(Vec3(0.0f, r.yaw, 0.0f));
    go->AddComponent<eng::BoxCollider>();
    go->layer = eng::LayerMask::NameToLayer("Environment");
  }
  // A tree: a trunk with a round crown, two static colliders on one object's children.
  eng::GameObject* tree = eng::NewGameObject("Tree", root);
  tree->transform()->localPosition = Field(2.6f, 8.4f);
  Prim(eng::PrimitiveType::Cylinder, "Trunk", Vec3(0, 0.6f, 0), Vec3(0.45f, 0.6f, 0.45f), palette::kSandEdge, tree->transform())
      ->AddComponent<eng::CapsuleCollider>();
  Prim(eng::PrimitiveType::Sphere, "Crown", Vec3(0, 1.9f, 0), Vec3(1.7f), palette::kTeal, tree->transform())
      ->AddComponent<eng::SphereCollider>();
}

void BuildWalkers(eng::Transform* root) {
  const Color colors[] = {palette::kCoral, palette::kOrange, palette::kYellow, palette::kCoral, palette::kOrange};
  const float starts[][2] = {{0.4f, 0.2f}, {-1.6f, -3.0f}, {2.6f, -0.4f}, {-0.8f, 2.6f}, {0.6f, -5.0f}};
  for (int i = 0; i < 5; ++i) {
    eng::GameObject* w = Prim(eng::PrimitiveType::Capsule, "Walker", Field(starts[i][0], starts[i][1], 0.85f), Vec3(0.85f),
                              colors[i], root);
    w->transform()->SetEulerAngles(Vec3(0.0f, 72.0f * static_cast<float>(i), 0.0f));
    w->AddComponent<eng::CapsuleCollider>();
    auto* rb = w->AddComponent<eng::Rigidbody>();
    rb->SetFreezeRotation(true);
    rb->SetMass(2.0f);
    w->AddComponent<Wanderer>()->speed = 2.0f + 0.25f * static_cast<float>(i);
    w->AddComponent<PickFlash>();
    // A visor shows which way it faces.
    Prim(eng::PrimitiveType::Box, "Visor", Vec3(0.0f, 0.45f, 0.36f), Vec3(0.62f, 0.2f, 0.3f), palette::kNavy, w->transform(), false);
  }
}

void BuildChestAndCrates(eng::Transform* root) {
  eng::GameObject* chest = Prim(eng::PrimitiveType::Box, "Chest", kChestAt + Vec3(0, 0.45f, 0), Vec3(1.3f, 0.9f, 1.0f),
                                palette::kOrange, root);
  chest->transform()->SetEulerAngles(Vec3(0.0f, kYaw + 30.0f, 0.0f));
  chest->AddComponent<eng::BoxCollider>();
  Prim(eng::PrimitiveType::Box, "Lid", Vec3(0, 0.56f, 0), Vec3(1.04f, 0.16f, 1.08f), palette::kCoral, chest->transform(), false);
  auto* spout = chest->AddComponent<CrateSpout>();
  const int kCrates = 18;
  for (int i = 0; i < kCrates; ++i) {
    // The crates already lie about the pile, still tumbling into place as the scene opens.
    float a = static_cast<float>(i) * 2.4f;
    Vec3 at = kPileAt + Vec3(std::cos(a) * 0.9f, 0.3f + 0.45f * static_cast<float>(i % 4), std::sin(a) * 0.9f);
    Color c = i % 3 == 0 ? palette::kYellow : (i % 3 == 1 ? palette::kCoral : palette::kCream);
    eng::GameObject* crate = Prim(eng::PrimitiveType::Box, "Crate", at, Vec3(0.42f), c, root);
    crate->transform()->SetEulerAngles(Vec3(0.0f, 37.0f * static_cast<float>(i), 0.0f));
    crate->AddComponent<eng::BoxCollider>();
    auto* rb = crate->AddComponent<eng::Rigidbody>();
    rb->SetMass(0.3f);
    rb->SetMaxAngularVelocity(14.0f);
    crate->AddComponent<PickFlash>();
    spout->crates.push_back(rb);
  }
}

void BuildPad(eng::Transform* root) {
  eng::GameObject* pad = eng::NewGameObject("Pad", root);
  pad->transform()->localPosition = kPadAt;
  pad->transform()->SetEulerAngles(Vec3(0.0f, kYaw, 0.0f));
  Prim(eng::PrimitiveType::Box, "PadRim", Vec3(0, 0.03f, 0), Vec3(2.6f, 0.06f, 2.6f), palette::kNavy, pad->transform(), false);
  eng::GameObject* plate = eng::CreatePrimitive(eng::PrimitiveType::Box, "Plate", pad->transform(), UnlitMaterial(palette::kTeal));
  plate->transform()->localPosition = Vec3(0, 0.07f, 0);
  plate->transform()->localScale = Vec3(2.2f, 0.04f, 2.2f);
  plate->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  // The trigger volume: as wide as the plate, knee high.
  auto* zone = pad->AddComponent<eng::BoxCollider>();
  zone->isTrigger = true;
  zone->center = Vec3(0, 0.6f, 0);
  zone->size = Vec3(2.2f, 1.2f, 2.2f);
  auto* counter = pad->AddComponent<OccupancyPad>();
  counter->plate = plate->GetComponent<eng::MeshRenderer>();

  // The time, floating over the pad and facing the camera, with a soft shadow under the digits.
  eng::GameObject* labelRoot = eng::NewGameObject("Timer", pad->transform());
  labelRoot->transform()->localPosition = Vec3(0, 1.9f, 0);
  labelRoot->transform()->SetEulerAngles(kCameraAngles);  // world angles: it faces the camera
  auto* shadow = eng::NewGameObject("Shadow", labelRoot->transform())->AddComponent<eng::TextRenderer>();
  shadow->transform()->localPosition = Vec3(0.05f, -0.06f, 0.01f);
  shadow->fontSize = 0.85f;
  shadow->fontStyle = eng::FontStyle::Bold;
  shadow->color = palette::kNavy;
  auto* label = labelRoot->AddComponent<eng::TextRenderer>();
  label->fontSize = 0.85f;
  label->fontStyle = eng::FontStyle::Bold;
  label->color = palette::kCream;
  label->sortingOrder = 1;
  counter->label = label;
  // The shadow follows the label's text.
  struct Echo : eng::Component {
    eng::Ref<eng::TextRenderer> from, to;
    void LateUpdate() override {
      if (from && to && to->text != from->text) to->text = from->text;
    }
  };
  auto* echo = labelRoot->AddComponent<Echo>();
  echo->from = label;
  echo->to = shadow;

  // A parcel left on the pad: the clock runs from the start, until someone knocks it off.
  eng::GameObject* parcel = Prim(eng::PrimitiveType::Box, "Parcel", kPadAt + Vec3(0.3f, 0.36f, -0.2f), Vec3(0.7f), palette::kCoral, root);
  parcel->transform()->SetEulerAngles(Vec3(0.0f, 20.0f, 0.0f));
  parcel->AddComponent<eng::BoxCollider>();
  parcel->AddComponent<eng::Rigidbody>()->SetMass(1.5f);
  parcel->AddComponent<PickFlash>();
  Prim(eng::PrimitiveType::Box, "Band", Vec3(0, 0, 0), Vec3(1.02f, 1.02f, 0.22f), palette::kYellow, parcel->transform(), false);
}

void BuildUi() {
  eng::Canvas* canvas = AddSceneCanvas();
  eng::Transform* root = canvas->transform();
  eng::Text* title = AddLabel(root, "Title", "Physics", 96.0f, 820.0f);
  title->fontStyle = eng::FontStyle::Bold;
  eng::Text* hint = AddLabel(root, "Hint", "tap a crate or a walker", 40.0f, 720.0f);
  hint->color = palette::kSand.WithAlpha(0.75f);
}

void Build(eng::Scene&) {
  eng::RenderSettings::ResetToDefaults();
  AddMainCamera(10.4f, kCameraAngles, Field(0.0f, 1.9f));
  eng::GameObject* world = eng::NewGameObject("World");
  world->AddComponent<TapPicker>();
  BuildGround(world->transform());
  BuildObstacles(world->transform());
  BuildPad(world->transform());
  BuildWalkers(world->transform());
  BuildChestAndCrates(world->transform());
  BuildUi();
}

const bool registered = (eng::SceneManager::Register("PhysicsSample", kPhysicsSampleIndex, Build), true);

}  // namespace
}  // namespace content
