// "EffectsShowcase": the presentation helpers at work on one screen. A chest bursts coins into the
// wallet, cards and experience fly into their counters, a training golem takes hits (a floating
// damage number, a toon flash, a shake, sparks) and heals, two wisps carry nameplates that step
// aside for each other as they pass, and a scout off to the side is marked by an arrow at the
// edge of the view. The scene plays its loop by itself; the buttons replay each effect.
#include <cmath>
#include <string>
#include <vector>

#include "content/icons/game_icons.h"
#include "content/showcases/effects_showcase_panels.h"
#include "content/scenes/presentation_kit.h"
#include "content/scenes/scene_kit.h"
#include "content/showcases/showcase_indices.h"
#include "content/ui/palette.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/core/scriptable_instance.h"
#include "game/data/vfx_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/auto_rotate.h"
#include "game/presentation/conversion_utils.h"
#include "game/presentation/object_shake.h"
#include "game/presentation/toon_material_flasher.h"
#include "game/presentation/utils.h"
#include "game/worldui/context_ui_attacher.h"
#include "game/worldui/context_ui_controller.h"
#include "game/worldui/floating_context_ui.h"
#include "game/worldui/floating_texts.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

constexpr float kLoop = 4.0f;      // seconds between repeats of the choreography
constexpr float kFlight = 0.55f;   // burst icons: seconds out, then seconds in
constexpr const char* kFloatingText = "floating_text";

// --- world actors ------------------------------------------------------------------------------

// Walks a circle on the ground, bobbing.
class Orbit : public eng::Component {
 public:
  Vec3 centre{0.0f};
  float radius = 2.0f;
  float speed = 0.6f;  // radians per second; negative turns the other way
  float phase = 0.0f;
  float height = 0.9f;
  void Update() override {
    const float t = static_cast<float>(eng::Time::time);
    const float a = phase + speed * t;
    transform()->SetPosition(centre + Vec3(std::cos(a) * radius, height + std::sin(t * 3.0f + phase) * 0.12f,
                                           std::sin(a) * radius));
  }
};

// Paces back and forth along a line.
class Patrol : public eng::Component {
 public:
  Vec3 from{0.0f}, to{0.0f};
  float period = 6.0f;
  void Update() override {
    const float u = 0.5f - 0.5f * std::cos(static_cast<float>(eng::Time::time) * 2.0f * eng::kPi / period);
    transform()->SetPosition(from + (to - from) * u);
  }
};

// Counts a shown amount towards its target and pops its icon when it grows.
class Counter : public eng::Component {
 public:
  eng::Ref<eng::Text> label;
  eng::Ref<eng::GameObject> icon;
  double shown = 0.0, target = 0.0;
  std::string prefix;
  void Add(double amount) {
    target += amount;
    if (eng::GameObject* i = icon.Get()) {
      eng::Tween::Cancel(i);
      i->transform()->localScale = Vec3(1.0f);
      eng::Tween::Scale(i, Vec3(1.3f), 0.08f).setEase(eng::Ease::OutQuad).setOnComplete([i] {
        eng::Tween::Scale(i, Vec3(1.0f), 0.25f).setEase(eng::Ease::OutBack);
      });
    }
  }
  void Start() override { Write(); }
  void Update() override {
    if (shown == target) return;
    shown += (target - shown) * std::min(1.0, 8.0 * eng::Time::deltaTime);
    if (std::fabs(target - shown) < 0.5) shown = target;
    Write();
  }

 private:
  void Write() {
    if (eng::Text* t = label.Get()) t->text = prefix + game::ConversionUtils::ToAA(static_cast<int64_t>(shown + 0.5), 2);
  }
};

// Plays the choreography: what happens when in each loop, and what the buttons replay.
class EffectsDirector : public eng::Component {
 public:
  eng::Ref<eng::GameObject> golem, golemHead, chest, wispA;
  std::vector<eng::Ref<eng::GameObject>> wisps;
  eng::Ref<eng::Transform> canvas, coinIcon, cardIcon, xpIcon;
  eng::Ref<Counter> coins, cards, xp;

  void Coins() {
    eng::GameObject* c = chest.Get();
    if (!c) return;
    const Vec3 top = c->transform()->position() + Vec3(0.0f, 1.3f, 0.0f);
    game::Utils::BurstIconsFromWorld(icons::kCoin, top, canvas.Get(), coinIcon.Get(), 12, kFlight, 1.0f, "");
    if (auto* vfx = game::VFXConfig::Instance()) vfx->Spawn("ui_unlock", top);
    game::FloatingTexts::DisplaySCFloatingText(250, top + Vec3(0.0f, 0.6f, 0.0f), kFloatingText, false);
    Sound("coin_earn");
    ArriveLater(coins, 250.0);
  }
  void Cards() {
    if (eng::GameObject* g = golem.Get())
      game::Utils::BurstIconsFromWorld(icons::kCard, g->transform()->position() + Vec3(0, 1.5f, 0), canvas.Get(),
                                       cardIcon.Get(), 3, kFlight, 1.2f, "x2");
    ArriveLater(cards, 6.0);
  }
  void Xp() {
    if (eng::GameObject* w = wispA.Get())
      game::Utils::BurstIconsFromWorld(icons::kXp, w->transform()->position(), canvas.Get(), xpIcon.Get(), 5, kFlight,
                                       0.8f, "");
    ArriveLater(xp, 40.0);
  }
  void Hit() {
    eng::GameObject* g = golem.Get();
    eng::GameObject* head = golemHead.Get();
    if (!g || !head) return;
    const int damage = eng::Random::Range(12, 48);
    const Vec3 at = head->transform()->position();
    // Hits alternate sides of the head so quick ones stay readable.
    const Vec3 side = Vec3(0.5f, 0.0f, -0.5f) * ((++hits_ % 2) ? 1.0f : -1.0f);
    Float("-" + std::to_string(damage), at + side + Vec3(0.0f, 0.8f, 0.0f), palette::kCoral);
    game::Utils::FlashToon(g);
    if (auto* shake = g->GetComponent<game::ObjectShake>()) shake->Shake();
    if (auto* vfx = game::VFXConfig::Instance()) vfx->Spawn("hit_spark", at + Vec3(0.3f, -0.2f, -0.3f));
    Sound("hit");
  }
  void Heal() {
    eng::GameObject* g = golem.Get();
    if (!g) return;
    const Vec3 feet = g->transform()->position();
    if (auto* vfx = game::VFXConfig::Instance()) vfx->Spawn("heal", feet + Vec3(0.0f, 0.2f, 0.0f));
    Float("+30", feet + Vec3(-0.9f, 2.2f, 0.0f), Color::Hex(0xB9F3E8));
    Sound("spell");
  }

  // The nameplates take their wisp's name.
  void Start() override {
    for (const auto& ref : wisps) {
      eng::GameObject* w = ref.Get();
      auto* attacher = w ? w->GetComponent<game::ContextUIAttacher>() : nullptr;
      game::ContextUI* plate = attacher ? attacher->GetAttachedContextUI<game::ContextUI>() : nullptr;
      if (!plate) continue;
      if (auto* label = plate->gameObject()->GetComponentInChildren<eng::Text>(true)) label->text = w->name;
    }
  }

  void Update() override {
    const float now = std::fmod(static_cast<float>(eng::Time::timeSinceLevelLoad), kLoop);
    const float before = now - eng::Time::deltaTime;
    auto at = [&](float t) { return before < t && now >= t; };
    if (at(0.15f)) Coins();
    if (at(0.3f)) Cards();
    if (at(0.45f)) Xp();
    if (at(0.7f)) Hit();
    if (at(0.95f)) Heal();
    if (at(1.2f)) Hit();
    if (at(2.6f)) Hit();
  }

 private:
  // The counters take the amount as the icons land.
  void ArriveLater(const eng::Ref<Counter>& counter, double amount) {
    eng::Ref<Counter> c = counter;
    eng::Tween::DelayedCall(gameObject(), 2.0f * kFlight + 0.1f, [c, amount] {
      if (Counter* counterNow = c.Get()) counterNow->Add(amount);
    });
  }
  int hits_ = 0;

  static void Sound(const char* id) {
    if (auto* audio = game::AudioController::Instance()) audio->Play2DAudioClip(id, true);
  }

  void Float(const std::string& text, const Vec3& at, Color color) {
    auto* controller = game::ContextUIController::Instance();
    if (!controller) return;
    if (auto* panel = controller->AddFloatingContextUI<game::FloatingTextContextUI>(at, kFloatingText, false)) {
      panel->SetText(text);
      if (eng::Text* label = panel->text.Get()) label->color = color;
    }
  }
};

// --- building ----------------------------------------------------------------------------------

eng::GameObject* Prim(eng::PrimitiveType type, const char* name, Vec3 pos, Vec3 scale, Color c, eng::Transform* parent) {
  eng::GameObject* go = eng::CreatePrimitive(type, name, parent, ToonMaterial(c));
  go->transform()->localPosition = pos;
  go->transform()->localScale = scale;
  return go;
}

void BuildCamera() { AddMainCamera(6.6f, Vec3(35.0f, 45.0f, 0.0f), Vec3(0.0f, 1.4f, 0.0f)); }

void BuildGround(eng::Transform* root) {
  auto* edge = Prim(eng::PrimitiveType::Cylinder, "GroundEdge", Vec3(0, -0.32f, 0), Vec3(10.0f, 0.3f, 10.0f),
                    palette::kSandEdge, root);
  edge->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  auto* top = Prim(eng::PrimitiveType::Disc, "Ground", Vec3(0, 0, 0), Vec3(10.0f, 1.0f, 10.0f), palette::kSand, root);
  top->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  for (int i = 0; i < 8; ++i) {
    const float a = 0.4f + static_cast<float>(i) * 0.78f;
    Prim(eng::PrimitiveType::Sphere, "Pebble", Vec3(std::cos(a) * 4.3f, 0.16f, std::sin(a) * 4.3f),
         Vec3(0.4f, 0.3f, 0.4f), i % 2 ? palette::kTeal : palette::kSandEdge, root);
  }
}

// The training golem: a body and a head that flash and shake together.
eng::GameObject* BuildGolem(eng::Transform* root, eng::GameObject*& head) {
  eng::GameObject* golem = eng::NewGameObject("Golem", root);
  golem->transform()->localPosition = Vec3(-1.6f, 0.0f, 1.0f);
  Prim(eng::PrimitiveType::Cylinder, "Base", Vec3(0, 0.15f, 0), Vec3(1.3f, 0.15f, 1.3f), palette::kNavy, golem->transform());
  Prim(eng::PrimitiveType::Box, "Body", Vec3(0, 1.0f, 0), Vec3(1.1f, 1.4f, 0.8f), palette::kCoral, golem->transform());
  head = Prim(eng::PrimitiveType::Sphere, "Head", Vec3(0, 2.15f, 0), Vec3(0.9f), palette::kOrange, golem->transform());
  Prim(eng::PrimitiveType::Box, "Band", Vec3(0, 1.25f, 0), Vec3(1.16f, 0.22f, 0.86f), palette::kCream, golem->transform());
  auto* flasher = golem->AddComponent<game::ToonMaterialFlasher>();
  flasher->AutoDestroyWhenFinished = false;  // it is hit again and again
  auto* shake = golem->AddComponent<game::ObjectShake>();
  shake->Time = 0.4f;
  shake->Distance = 0.14f;
  return golem;
}

eng::GameObject* BuildChest(eng::Transform* root) {
  eng::GameObject* chest = eng::NewGameObject("Chest", root);
  chest->transform()->localPosition = Vec3(1.2f, 0.0f, -1.9f);
  chest->transform()->SetLocalEulerAngles(Vec3(0.0f, -20.0f, 0.0f));
  Prim(eng::PrimitiveType::Box, "Box", Vec3(0, 0.45f, 0), Vec3(1.5f, 0.9f, 1.0f), palette::kYellow, chest->transform());
  Prim(eng::PrimitiveType::Box, "Lid", Vec3(0, 1.02f, 0), Vec3(1.56f, 0.3f, 1.06f), palette::kNavy, chest->transform());
  Prim(eng::PrimitiveType::Box, "Lock", Vec3(0, 0.8f, 0.52f), Vec3(0.26f, 0.3f, 0.08f), palette::kCream, chest->transform());
  eng::GameObject* gem = Prim(eng::PrimitiveType::Sphere, "Gem", Vec3(0, 1.9f, 0), Vec3(0.35f), palette::kTeal,
                              chest->transform());
  gem->AddComponent<game::AutoRotate>()->rotation = Vec3(0.0f, 120.0f, 0.0f);
  return chest;
}

eng::GameObject* BuildWisp(eng::Transform* root, const char* name, Color c, float speed, float phase) {
  eng::GameObject* wisp = Prim(eng::PrimitiveType::Sphere, name, Vec3(0.0f), Vec3(0.7f), c, root);
  auto* orbit = wisp->AddComponent<Orbit>();
  orbit->centre = Vec3(1.4f, 0.0f, 1.4f);
  orbit->radius = 1.9f;
  orbit->speed = speed;
  orbit->phase = phase;
  auto* attacher = wisp->AddComponent<game::ContextUIAttacher>();
  attacher->ContextUIId = kNameplatePanel;
  attacher->Offset = Vec3(0.0f, 1.1f, 0.0f);
  return wisp;
}

eng::GameObject* BuildScout(eng::Transform* root) {
  eng::GameObject* scout = Prim(eng::PrimitiveType::Capsule, "Scout", Vec3(0.0f), Vec3(0.6f), palette::kNavy, root);
  auto* patrol = scout->AddComponent<Patrol>();
  patrol->from = Vec3(-5.0f, 0.6f, -13.0f);
  patrol->to = Vec3(-8.0f, 0.6f, -12.0f);
  scout->transform()->SetPosition(patrol->from);
  auto* attacher = scout->AddComponent<game::ContextUIAttacher>();
  attacher->ContextUIId = kScoutPanel;
  attacher->Offset = Vec3(0.0f, 1.2f, 0.0f);
  return scout;
}

// --- UI ----------------------------------------------------------------------------------------

eng::RectTransform* Place(eng::Component* c, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  eng::RectTransform* r = eng::RectOf(c->gameObject());
  r->SetAnchors(anchor, anchor);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
  return r;
}

// A pill with an icon on the left and an amount on the right.
Counter* AddCounter(eng::Transform* root, const char* name, const char* icon, Vec2 anchor, Vec2 pivot, float x,
                    double start, const char* prefix) {
  eng::UiImage* pill = eng::CreatePanel(root, name, palette::kNight.WithAlpha(0.92f));
  pill->raycastTarget = false;
  Place(pill, anchor, pivot, Vec2(x, -290.0f), Vec2(300.0f, 96.0f));
  eng::UiImage* image = eng::CreateImage(pill->transform(), "Icon", Color::White(), icons::Get(icon));
  image->preserveAspect = true;
  image->raycastTarget = false;
  Place(image, Vec2(0.0f, 0.5f), Vec2(0.5f, 0.5f), Vec2(52.0f, 0.0f), Vec2(84.0f, 84.0f));
  eng::Text* amount = eng::CreateText(pill->transform(), "Amount", "", 46.0f, palette::kCream, eng::TextAnchor::MiddleRight);
  amount->fontStyle = eng::FontStyle::Bold;
  amount->raycastTarget = false;
  Place(amount, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-28.0f, 0.0f), Vec2(190.0f, 80.0f));
  auto* counter = pill->gameObject()->AddComponent<Counter>();
  counter->label = amount;
  counter->icon = image->gameObject();
  counter->shown = counter->target = start;
  counter->prefix = prefix;
  return counter;
}

eng::Button* AddButton(eng::Transform* panel, const char* label, Color color, float x, bool lightLabel) {
  eng::Button* b = eng::CreateButton(panel, label, label, color);
  Place(b, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), Vec2(x, 0.0f), Vec2(280.0f, 130.0f));
  if (lightLabel)
    if (auto* text = b->gameObject()->GetComponentInChildren<eng::Text>()) text->color = palette::kCream;
  return b;
}

void BuildUi(EffectsDirector* director) {
  eng::Canvas* canvas = AddSceneCanvas();
  canvas->gameObject()->tag = "Canvas";
  eng::Transform* root = canvas->transform();

  eng::Text* title = eng::CreateText(root, "Title", "Effects", 104.0f, palette::kCream);
  title->fontStyle = eng::FontStyle::Bold;
  title->raycastTarget = false;
  Place(title, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -70.0f), Vec2(1000.0f, 130.0f));
  eng::Text* subtitle = eng::CreateText(root, "Subtitle", "bursts, floating texts, flashes and panels", 38.0f,
                                        palette::kSand.WithAlpha(0.75f));
  subtitle->raycastTarget = false;
  Place(subtitle, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -200.0f), Vec2(1000.0f, 60.0f));

  Counter* cards = AddCounter(root, "Cards", icons::kCard, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), 36.0f, 36, "");
  Counter* xp = AddCounter(root, "Experience", icons::kXp, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), 0.0f, 1260, "");
  Counter* coins = AddCounter(root, "Wallet", icons::kCoin, Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), -36.0f, 12480, "");

  eng::UiImage* panel = eng::CreatePanel(root, "Controls", palette::kNight.WithAlpha(0.92f));
  Place(panel, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 60.0f), Vec2(980.0f, 200.0f));
  eng::Ref<EffectsDirector> d = director;
  AddButton(panel->transform(), "Hit", palette::kCoral, -320.0f, true)->onClick.Add([d] {
    if (auto* x = d.Get()) x->Hit();
  });
  AddButton(panel->transform(), "Heal", palette::kTeal, 0.0f, true)->onClick.Add([d] {
    if (auto* x = d.Get()) x->Heal();
  });
  AddButton(panel->transform(), "Coins", palette::kYellow, 320.0f, false)->onClick.Add([d] {
    if (auto* x = d.Get()) x->Coins();
  });

  director->canvas = root;
  director->coins = coins;
  director->cards = cards;
  director->xp = xp;
  director->coinIcon = coins->icon->transform();
  director->cardIcon = cards->icon->transform();
  director->xpIcon = xp->icon->transform();
}

void Build(eng::Scene&) {
  eng::RenderSettings::ResetToDefaults();
  AddSceneAssets();
  // This scene's own panels, next to the shared assets.
  eng::FindObjectOfType<game::ScriptableInstance>(true)->scriptableMap.push_back(EffectsShowcasePanels());
  AddPresentationControllers();
  BuildCamera();

  eng::GameObject* world = eng::NewGameObject("World");
  BuildGround(world->transform());
  eng::GameObject* head = nullptr;
  eng::GameObject* golem = BuildGolem(world->transform(), head);
  eng::GameObject* chest = BuildChest(world->transform());
  eng::GameObject* wispA = BuildWisp(world->transform(), "Ember", palette::kOrange, 0.55f, -1.55f);
  eng::GameObject* wispB = BuildWisp(world->transform(), "Tide", palette::kTeal, -0.55f, 0.35f);
  BuildScout(world->transform());

  auto* director = eng::NewGameObject("Director")->AddComponent<EffectsDirector>();
  director->golem = golem;
  director->golemHead = head;
  director->chest = chest;
  director->wispA = wispA;
  director->wisps = {wispA, wispB};
  BuildUi(director);
}

const bool registered = (eng::SceneManager::Register("EffectsShowcase", kEffectsShowcaseIndex, Build), true);

}  // namespace
}  // namespace content
