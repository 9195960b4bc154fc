// One shield template per glyph ("shield_" + glyph id): a round night-blue plate with a rim in
// the glyph's own accent colour, behind the glyph's symbol (the picture of the glyph itself,
// painted from its points with its start dot). The symbol renderer is filled in when the shield
// is given its glyph; the plate can be switched off by units that show only the glyph.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "content/ui/palette.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/data/template_library.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Sprites drawn on top of the characters (their meshes stand in front of z = 0 at most).
constexpr int kPlateOrder = 40;
constexpr int kGlyphOrder = 41;
constexpr float kPlateSize = 1.9f;  // world units across
constexpr float kGlyphSize = 1.35f;

std::shared_ptr<eng::Sprite> Plate(const Color& rim) {
  eng::Image img(256, 256);
  eng::ImagePainter p(img);
  p.SoftCircle(Vec2(128, 122), 118, 10, eng::Paint::Solid(Color(0.0f, 0.0f, 0.0f, 0.35f)));
  p.FillCircle(Vec2(128, 132), 112, eng::Paint::Solid(rim));
  p.FillCircle(Vec2(128, 132), 96, eng::Paint::Radial(palette::kDusk, Vec2(110, 160), palette::kNight, 110.0f));
  p.StrokeCircle(Vec2(128, 132), 88, 3.0f, eng::Paint::Solid(rim.WithAlpha(0.45f)));
  // A highlight along the upper rim: the plate is a little domed.
  p.StrokeCircle(Vec2(128, 136), 104, 4.0f, eng::Paint::Linear(Color(1, 1, 1, 0.5f), Vec2(128, 240), Color(1, 1, 1, 0.0f), Vec2(128, 150)));
  return eng::MakeSprite(std::move(img), "ShieldPlate", 256.0f / kPlateSize);
}

// Scales the glyph's symbol to the plate once the shield has its glyph (Start runs after the
// unit has assigned it), whatever size its picture was painted at.
class GlyphFit : public eng::Component {
 public:
  float target = 1.0f;
  void Start() override {
    auto* shield = GetComponent<game::GlyphShieldController>();
    eng::SpriteRenderer* glyph = shield ? shield->Sprite.Get() : nullptr;
    if (!glyph || !glyph->sprite) return;
    const Vec2 size = glyph->sprite->size() / glyph->sprite->pixelsPerUnit;
    const float longest = std::max(size.x, size.y);
    if (longest > 0.0f) glyph->transform()->localScale = Vec3(target / longest);
  }
};

struct ShieldLook {
  const char* glyphId;
  Color rim;
};

// The glyphs of the game with their accents, warm for the early glyphs, cool for the later.
const ShieldLook kLooks[] = {
    {"caret", palette::kYellow},   {"rectangle", palette::kOrange}, {"v", palette::kCoral},
    {"line_h", palette::kSand},    {"triangle", palette::kTeal},    {"line_v", palette::kSandEdge},
    {"bracket", palette::kMuted},  {"x", palette::kCoral},          {"brace", palette::kYellow},
    {"star", palette::kOrange},    {"pigtail", palette::kTeal},     {"check", palette::kMuted},
};

eng::GameObject* BuildShield(eng::Transform* parent, const std::shared_ptr<eng::Sprite>& plate) {
  eng::GameObject* root = eng::NewGameObject("GlyphShield", parent);
  auto* shield = root->AddComponent<game::GlyphShieldController>();
  eng::GameObject* back = eng::NewGameObject("Plate", root->transform());
  auto* plateRenderer = back->AddComponent<eng::SpriteRenderer>();
  plateRenderer->sprite = plate;
  plateRenderer->sortingOrder = kPlateOrder;
  eng::GameObject* glyph = eng::NewGameObject("Glyph", root->transform());
  glyph->transform()->localPosition = Vec3(0.0f, 0.1f, -0.01f);
  auto* glyphRenderer = glyph->AddComponent<eng::SpriteRenderer>();
  glyphRenderer->sortingOrder = kGlyphOrder;
  shield->Shield = plateRenderer;
  shield->Sprite = glyphRenderer;
  // Drawn by the combat's shield view, over the damage numbers and coins.
  const int overlay = eng::LayerMask::NameToLayer("Overlay");
  for (eng::GameObject* part : {root, back, glyph}) part->layer = overlay;
  // The symbol comes sized by its own sprite; scale it to the plate once it is known.
  root->AddComponent<GlyphFit>()->target = kGlyphSize;
  return root;
}

// Plates are painted on first use, one per accent.
const std::shared_ptr<eng::Sprite>& PlateOf(size_t look) {
  static std::shared_ptr<eng::Sprite> plates[std::size(kLooks)];
  if (!plates[look]) plates[look] = Plate(kLooks[look].rim);
  return plates[look];
}

bool RegisterAll() {
  for (size_t i = 0; i < std::size(kLooks); ++i)
    game::TemplateLibrary::Register(
        {std::string("shield_") + kLooks[i].glyphId, [i](eng::Transform* parent) { return BuildShield(parent, PlateOf(i)); }});
  return true;
}

const bool registered = RegisterAll();

}  // namespace
}  // namespace content
