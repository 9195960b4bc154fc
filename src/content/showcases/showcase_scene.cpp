// "Showcase": one screen that shows what the renderer draws, in the game's palette: toon-lit
// primitives with blob shadows under an angled orthographic camera, sprites made by the image
// toolkit, a traced glyph as a line, sparkles from a particle system, a flashing target, and a
// panel of UI widgets with text on top.
#include <cmath>
#include <vector>

#include "content/scenes/scene_kit.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/image_painter.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// The palette: deep teal night, sand ground, and four warm-to-cool accents.
namespace palette {
constexpr Color kGround = Color::Hex(0xF2E3C6);
constexpr Color kGroundEdge = Color::Hex(0xD9C49F);
constexpr Color kTeal = Color::Hex(0x2A9D8F);
constexpr Color kYellow = Color::Hex(0xE9C46A);
constexpr Color kOrange = Color::Hex(0xF4A261);
constexpr Color kCoral = Color::Hex(0xE76F51);
constexpr Color kNavy = Color::Hex(0x264653);
constexpr Color kCream = Color::Hex(0xFFF8EC);
constexpr Color kPanel = Color::Hex(0x14303C, 0.92f);
constexpr Color kTrack = Color::Hex(0x2C5361);
}  // namespace palette

class Spin : public eng::Component {
 public:
  Vec3 degreesPerSecond{0.0f, 40.0f, 0.0f};
  void Update() override { transform()->Rotate(degreesPerSecond * eng::Time::deltaTime, eng::Space::World); }
};

class Bob : public eng::Component {
 public:
  float height = 0.25f;
  float speed = 2.0f;
  float phase = 0.0f;
  void Start() override { base_ = transform()->localPosition; }
  void Update() override {
    float t = static_cast<float>(eng::Time::time) * speed + phase;
    transform()->localPosition = base_ + Vec3(0.0f, std::sin(t) * height, 0.0f);
  }

 private:
  Vec3 base_{0.0f};
};

// Flashes its renderer towards white now and then, as a hit does.
class FlashPulse : public eng::Component {
 public:
  float period = 1.2f;
  void Update() override {
    float t = std::fmod(static_cast<float>(eng::Time::time), period) / 0.8f;
    block_.SetFloat(eng::ShaderProperty::ShnIntense, std::clamp(1.0f - t, 0.0f, 1.0f) * 0.85f);
    if (auto* r = GetComponent<eng::MeshRenderer>()) r->SetPropertyBlock(block_);
  }

 private:
  eng::MaterialPropertyBlock block_;
};

eng::GameObject* Prim(eng::PrimitiveType type, const char* name, Vec3 pos, Vec3 scale, std::shared_ptr<eng::Material> m,
                      eng::Transform* parent) {
  eng::GameObject* go = eng::CreatePrimitive(type, name, parent, std::move(m));
  go->transform()->localPosition = pos;
  go->transform()->localScale = scale;
  return go;
}

// --- generated sprites -----------------------------------------------------------------------

std::shared_ptr<eng::Sprite> StarSprite() {
  eng::Image img(128, 128);
  eng::ImagePainter p(img);
  auto outer = eng::ImagePainter::Star(Vec2(64, 62), 58, 26, 5);
  p.FillPolygon(outer, eng::Paint::Solid(palette::kNavy.WithAlpha(0.35f)));
  auto star = eng::ImagePainter::Star(Vec2(64, 66), 54, 24, 5);
  p.FillPolygon(star, eng::Paint::Linear(Color::Hex(0xFFE29A), Vec2(64, 120), palette::kOrange, Vec2(64, 20)));
  p.StrokePolygon(star, 5.0f, eng::Paint::Solid(palette::kCream));
  return eng::MakeSprite(std::move(img), "Star", 100.0f);
}

std::shared_ptr<eng::Sprite> HeartSprite() {
  eng::Image img(128, 128);
  eng::ImagePainter p(img);
  std::vector<Vec2> heart;
  for (int i = 0; i < 64; ++i) {
    float t = 2.0f * eng::kPi * static_cast<float>(i) / 64.0f;
    float x = 16.0f * std::pow(std::sin(t), 3.0f);
    float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
    heart.push_back(Vec2(64.0f + x * 3.4f, 68.0f + y * 3.4f));
  }
  p.FillPolygon(heart, eng::Paint::Radial(Color::Hex(0xFF9A85), Vec2(52, 84), palette::kCoral, 70.0f));
  p.StrokePolygon(heart, 5.0f, eng::Paint::Solid(palette::kCream));
  p.SoftCircle(Vec2(48, 86), 7.0f, 6.0f, eng::Paint::Solid(Color(1, 1, 1, 0.7f)));
  return eng::MakeSprite(std::move(img), "Heart", 100.0f);
}

std::shared_ptr<eng::Sprite> GemSprite() {
  eng::Image img(128, 128);
  eng::ImagePainter p(img);
  auto gem = eng::ImagePainter::RegularPolygon(Vec2(64, 64), 56, 6, 90.0f);
  p.FillPolygon(gem, eng::Paint::Linear(Color::Hex(0x8FE3D6), Vec2(30, 110), palette::kTeal, Vec2(100, 20)));
  auto facet = eng::ImagePainter::RegularPolygon(Vec2(64, 64), 28, 6, 90.0f);
  p.FillPolygon(facet, eng::Paint::Solid(Color(1, 1, 1, 0.22f)));
  p.StrokePolygon(gem, 5.0f, eng::Paint::Solid(palette::kCream));
  return eng::MakeSprite(std::move(img), "Gem", 100.0f);
}

std::shared_ptr<eng::Sprite> CoinSprite() {
  eng::Image img(128, 128);
  eng::ImagePainter p(img);
  p.FillCircle(Vec2(64, 60), 56, eng::Paint::Solid(Color::Hex(0xC98A2E)));
  p.FillCircle(Vec2(64, 66), 54, eng::Paint::Radial(Color::Hex(0xFFE9A8), Vec2(50, 84), palette::kYellow, 64.0f));
  p.StrokeCircle(Vec2(64, 66), 40, 5.0f, eng::Paint::Solid(Color::Hex(0xD9A441)));
  p.StrokeCircle(Vec2(64, 63), 54, 4.0f, eng::Paint::Solid(palette::kCream));
  return eng::MakeSprite(std::move(img), "Coin", 100.0f);
}

// --- scene -------------------------------------------------------------------------------------

void BuildCamera() { AddMainCamera(8.4f, Vec3(35.0f, 45.0f, 0.0f), Vec3(0.0f, -0.2f, 0.0f)); }

void BuildGround(eng::Transform* root) {
  auto* edge = Prim(eng::PrimitiveType::Cylinder, "GroundEdge", Vec3(0, -0.32f, 0), Vec3(9.6f, 0.3f, 9.6f), ToonMaterial(palette::kGroundEdge), root);
  edge->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  auto* top = Prim(eng::PrimitiveType::Disc, "Ground", Vec3(0, 0.0f, 0), Vec3(9.6f, 1.0f, 9.6f), ToonMaterial(palette::kGround), root);
  top->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  auto* ring = Prim(eng::PrimitiveType::Ring, "Ring", Vec3(0, 0.005f, 0), Vec3(3.5f, 1.0f, 3.5f), UnlitMaterial(palette::kGroundEdge), root);
  ring->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
}

void BuildShapes(eng::Transform* root) {
  auto* box = Prim(eng::PrimitiveType::Box, "Box", Vec3(-2.2f, 0.6f, 1.6f), Vec3(1.2f), ToonMaterial(palette::kCoral), root);
  box->AddComponent<Spin>()->degreesPerSecond = Vec3(0, 30, 0);
  auto* sphere = Prim(eng::PrimitiveType::Sphere, "Sphere", Vec3(0.0f, 1.6f, 0.0f), Vec3(1.5f), ToonMaterial(palette::kYellow), root);
  sphere->AddComponent<Bob>()->height = 0.3f;
  auto* cyl = Prim(eng::PrimitiveType::Cylinder, "Cylinder", Vec3(2.2f, 0.7f, -1.4f), Vec3(1.0f, 0.7f, 1.0f), ToonMaterial(palette::kTeal), root);
  (void)cyl;
  auto* cone = Prim(eng::PrimitiveType::Cone, "Cone", Vec3(-1.6f, 0.75f, -2.4f), Vec3(1.2f, 1.5f, 1.2f), ToonMaterial(palette::kOrange), root);
  cone->AddComponent<FlashPulse>();
  Prim(eng::PrimitiveType::Capsule, "Capsule", Vec3(2.4f, 0.8f, 2.2f), Vec3(0.8f), ToonMaterial(palette::kNavy), root);
  // Small stones around the edge for scale.
  for (int i = 0; i < 7; ++i) {
    float a = 0.6f + static_cast<float>(i) * 0.9f;
    Vec3 p(std::cos(a) * 4.0f, 0.18f, std::sin(a) * 4.0f);
    auto* s = Prim(eng::PrimitiveType::Sphere, "Pebble", p, Vec3(0.42f, 0.34f, 0.42f), ToonMaterial(i % 2 ? palette::kTeal : palette::kGroundEdge), root);
    (void)s;
  }
}

void BuildSprites(eng::Transform* root) {
  // A row of icons floating over the scene, facing the camera.
  eng::GameObject* row = eng::NewGameObject("Icons", root);
  row->transform()->localPosition = Vec3(0.0f, 4.6f, 0.0f);
  row->transform()->SetEulerAngles(Vec3(35.0f, 45.0f, 0.0f));
  const std::shared_ptr<eng::Sprite> sprites[] = {HeartSprite(), StarSprite(), GemSprite(), CoinSprite()};
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* go = eng::NewGameObject(sprites[i]->name, row->transform());
    go->transform()->localPosition = Vec3((static_cast<float>(i) - 1.5f) * 1.55f, 0.0f, 0.0f);
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->sprite = sprites[i];
    auto* bob = go->AddComponent<Bob>();
    bob->height = 0.12f;
    bob->phase = static_cast<float>(i) * 0.9f;
  }
}

// A floating damage number over the box, as hits show them: world-space text facing the camera.
void BuildWorldLabel(eng::Transform* root) {
  eng::GameObject* go = eng::NewGameObject("DamageNumber", root);
  go->transform()->localPosition = Vec3(-2.2f, 2.5f, 1.6f);
  go->transform()->SetEulerAngles(Vec3(35.0f, 45.0f, 0.0f));
  go->AddComponent<Bob>()->height = 0.08f;
  auto* shadow = eng::NewGameObject("Shadow", go->transform())->AddComponent<eng::TextRenderer>();
  shadow->transform()->localPosition = Vec3(0.06f, -0.07f, 0.01f);
  shadow->text = "+25";
  shadow->fontSize = 0.9f;
  shadow->fontStyle = eng::FontStyle::Bold;
  shadow->color = palette::kCoral;
  auto* label = go->AddComponent<eng::TextRenderer>();
  label->text = "+25";
  label->fontSize = 0.9f;
  label->fontStyle = eng::FontStyle::Bold;
  label->color = palette::kCream;
  label->sortingOrder = 1;
}

void BuildGlyphLine(eng::Transform* root) {
  // A traced glyph: a five-pointed star drawn in one stroke, on the ground inside the ring.
  eng::GameObject* go = eng::NewGameObject("Glyph", root);
  auto* line = go->AddComponent<eng::LineRenderer>();
  std::vector<Vec3> pts;
  for (int i = 0; i <= 5; ++i) {
    float a = eng::kPi * 0.5f + static_cast<float>(i * 2 % 5) * 2.0f * eng::kPi / 5.0f + static_cast<float>(i / 5) * 2.0f * eng::kPi;
    pts.push_back(Vec3(std::cos(a) * 1.15f, 0.04f, std::sin(a) * 1.15f));
  }
  line->SetPositions(pts);
  line->startWidth = 0.14f;
  line->endWidth = 0.22f;
  line->startColor = palette::kYellow;
  line->endColor = palette::kCoral;
  line->numCapVertices = 4;
}

void BuildSparkles(eng::Transform* root) {
  eng::GameObject* go = eng::NewGameObject("Sparkles", root);
  go->transform()->localPosition = Vec3(2.2f, 1.5f, -1.4f);
  go->transform()->SetEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));  // emit upwards
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  ps->main.startLifetime = eng::MinMaxCurve(1.0f, 1.8f);
  ps->main.startSpeed = eng::MinMaxCurve(1.5f, 3.0f);
  ps->main.startSize = eng::MinMaxCurve(0.12f, 0.3f);
  ps->main.startColor = palette::kYellow;
  ps->main.gravityModifier = 0.25f;
  ps->main.simulationSpace = eng::ParticleSimulationSpace::World;
  ps->emission.rateOverTime = 30.0f;
  ps->emission.bursts.push_back(eng::ParticleBurst{0.0f, 24});
  ps->shape.shape = eng::ParticleShape::Cone;
  ps->shape.angle = 22.0f;
  ps->shape.radius = 0.25f;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.start = 1.0f;
  ps->sizeOverLifetime.end = 0.2f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = eng::ColorGradient(Color::White(), palette::kOrange, palette::kCoral.WithAlpha(0.0f), 0.4f);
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

void Recolour(eng::Toggle* toggle) {
  for (auto* image : toggle->gameObject()->GetComponentsInChildren<eng::UiImage>()) {
    if (image->gameObject()->name == "Checkmark") image->color = palette::kYellow;
    else image->color = palette::kTrack;
  }
}

void BuildUi(const std::shared_ptr<eng::Sprite>& coin) {
  eng::Canvas* canvas = eng::CreateCanvas("Canvas");
  canvas->gameObject()->tag = "Canvas";
  eng::CreateEventSystem();
  eng::Transform* root = canvas->transform();

  // Title.
  eng::Text* title = eng::CreateText(root, "Title", "Glyphward", 104.0f, palette::kCream);
  title->fontStyle = eng::FontStyle::Bold;
  Place(title, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -70.0f), Vec2(1000.0f, 130.0f));
  eng::Text* subtitle = eng::CreateText(root, "Subtitle", "toon meshes, sprites, lines, particles and UI", 38.0f,
                                        palette::kGround.WithAlpha(0.75f));
  Place(subtitle, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -200.0f), Vec2(1000.0f, 60.0f));

  // Coins in the top right corner: a sprite from the toolkit inside a pill.
  eng::UiImage* pill = eng::CreatePanel(root, "Wallet", palette::kPanel);
  Place(pill, Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(-40.0f, -290.0f), Vec2(300.0f, 96.0f));
  eng::UiImage* icon = eng::CreateImage(pill->transform(), "Coin", Color::White(), coin);
  Place(icon, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(14.0f, 0.0f), Vec2(76.0f, 76.0f));
  eng::Text* coins = eng::CreateText(pill->transform(), "Amount", "12.5K", 48.0f, palette::kCream, eng::TextAnchor::MiddleRight);
  coins->fontStyle = eng::FontStyle::Bold;
  Place(coins, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-28.0f, 0.0f), Vec2(180.0f, 80.0f));

  // Wave progress in the top left: a filled bar over its track.
  eng::UiImage* track = eng::CreatePanel(root, "WaveTrack", palette::kPanel);
  Place(track, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(40.0f, -290.0f), Vec2(420.0f, 96.0f));
  eng::Text* wave = eng::CreateText(track->transform(), "Wave", "Wave 3", 40.0f, palette::kCream, eng::TextAnchor::MiddleLeft);
  Place(wave, Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(28.0f, 0.0f), Vec2(160.0f, 80.0f));
  eng::UiImage* barBack = eng::CreatePanel(track->transform(), "Bar", palette::kTrack);
  Place(barBack, Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(-24.0f, 0.0f), Vec2(210.0f, 36.0f));
  eng::UiImage* bar = eng::CreatePanel(barBack->transform(), "Fill", palette::kCoral);
  bar->type = eng::ImageType::Filled;
  bar->fillMethod = eng::FillMethod::Horizontal;
  bar->fillAmount = 0.62f;
  eng::RectOf(bar->gameObject())->Stretch();

  // The settings panel at the bottom.
  eng::UiImage* panel = eng::CreatePanel(root, "Panel", palette::kPanel);
  Place(panel, Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, 50.0f), Vec2(980.0f, 560.0f));
  eng::Transform* p = panel->transform();
  eng::Text* header = eng::CreateText(p, "Header", "Settings", 52.0f, palette::kCream, eng::TextAnchor::MiddleLeft);
  header->fontStyle = eng::FontStyle::Bold;
  Place(header, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(56.0f, -34.0f), Vec2(500.0f, 70.0f));

  eng::Toggle* sound = eng::CreateToggle(p, "Sound", "Sound", true);
  Place(sound, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(56.0f, -130.0f), Vec2(400.0f, 84.0f));
  Recolour(sound);
  eng::Toggle* vibration = eng::CreateToggle(p, "Vibration", "Vibration", false);
  Place(vibration, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(520.0f, -130.0f), Vec2(400.0f, 84.0f));
  Recolour(vibration);

  eng::Text* music = eng::CreateText(p, "MusicLabel", "Music", 40.0f, palette::kCream, eng::TextAnchor::MiddleLeft);
  Place(music, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(56.0f, -250.0f), Vec2(200.0f, 70.0f));
  eng::Slider* slider = eng::CreateSlider(p, "Music", 0.65f);
  Place(slider, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(250.0f, -255.0f), Vec2(670.0f, 60.0f));
  for (auto* image : slider->gameObject()->GetComponentsInChildren<eng::UiImage>()) {
    const std::string& n = image->gameObject()->name;
    image->color = n == "Fill" ? palette::kTeal : n == "Handle" ? palette::kCream : palette::kTrack;
  }

  eng::Button* play = eng::CreateButton(p, "Play", "Play", palette::kYellow);
  Place(play, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f), Vec2(56.0f, 50.0f), Vec2(420.0f, 140.0f));
  eng::Button* shop = eng::CreateButton(p, "Shop", "Shop", palette::kCoral);
  Place(shop, Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(-56.0f, 50.0f), Vec2(420.0f, 140.0f));
  if (auto* label = shop->gameObject()->GetComponentInChildren<eng::Text>()) label->color = palette::kCream;
}

void Build(eng::Scene&) {
  eng::RenderSettings::ResetToDefaults();
  BuildCamera();
  eng::GameObject* world = eng::NewGameObject("World");
  BuildGround(world->transform());
  BuildShapes(world->transform());
  BuildGlyphLine(world->transform());
  BuildWorldLabel(world->transform());
  BuildSparkles(world->transform());
  BuildSprites(world->transform());
  BuildUi(CoinSprite());
}

const bool registered = (eng::SceneManager::Register("Showcase", kShowcaseIndex, Build), true);

}  // namespace
}  // namespace content
