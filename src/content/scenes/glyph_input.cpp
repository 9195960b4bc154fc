#include "content/scenes/glyph_input.h"

#include <string>

#include "content/scenes/scene_kit.h"
#include "content/ui/hand_art.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/image_painter.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/combat/stroke_miss_cue.h"
#include "game/glyphs/glyph_drawer.h"
#include "game/glyphs/glyph_reader.h"
#include "game/glyphs/tutorial_drawer.h"

namespace content {

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Above the battlefield's sprites and units, below nothing: the trace is drawn over everything.
constexpr int kTraceSortingOrder = 500;
constexpr int kHintSortingOrder = 450;

eng::GameObject* AddBanner(eng::Transform* canvas, const std::string& name, const std::string& text,
                           const std::string& key, Color colour, float size) {
  eng::Text* label = AddLabel(canvas, name, text, size, 430.0f);
  label->color = colour;
  label->fontStyle = eng::FontStyle::Bold;
  label->alignment = eng::TextAnchor::MiddleCenter;
  Localize(label, key);
  auto* outline = label->gameObject()->AddComponent<eng::Shadow>();
  outline->effectColor = palette::kNight.WithAlpha(0.8f);
  outline->effectDistance = Vec2(4.0f, -5.0f);
  label->gameObject()->SetActive(false);
  return label->gameObject();
}

eng::LineRenderer* AddTraceLine(const std::string& name, float width, Color head, Color tail, int order) {
  eng::GameObject* go = eng::NewGameObject(name);
  auto* line = go->AddComponent<eng::LineRenderer>();
  line->startWidth = width * 0.55f;  // the tail, where the stroke began, is thinner and dimmer
  line->endWidth = width;
  line->startColor = tail;
  line->endColor = head;
  line->numCapVertices = 8;
  line->sortingOrder = order;
  return line;
}

std::shared_ptr<eng::Sprite> StartDot() {
  eng::Image image(48, 48, Color::Clear());
  eng::ImagePainter painter(image);
  painter.SoftCircle(Vec2(24.0f), 21.0f, 7.0f, eng::Paint::Solid(palette::kCoral.WithAlpha(0.55f)));
  painter.FillCircle(Vec2(24.0f), 12.0f, eng::Paint::Solid(palette::kCream));
  painter.FillCircle(Vec2(24.0f), 9.0f, eng::Paint::Solid(palette::kCoral));
  return eng::MakeSprite(std::move(image), "hint_start_dot", 24.0f);  // two diagram units across
}

void AddTracingHint(game::GlyphReader* reader, eng::Transform* hintSpace) {
  eng::GameObject* diagramObject = eng::NewGameObject("HintDiagram", hintSpace);
  auto* diagram = diagramObject->AddComponent<eng::LineRenderer>();
  diagram->useWorldSpace = false;
  diagram->startWidth = diagram->endWidth = 0.55f;
  diagram->startColor = palette::kSand.WithAlpha(0.7f);
  diagram->endColor = palette::kSand.WithAlpha(0.35f);  // fading towards the end shows the way
  diagram->numCapVertices = 6;
  diagram->sortingOrder = kHintSortingOrder;

  eng::GameObject* marker = eng::NewGameObject("HintStart", hintSpace);
  auto* dot = marker->AddComponent<eng::SpriteRenderer>();
  dot->sprite = StartDot();
  dot->sortingOrder = kHintSortingOrder + 1;

  eng::GameObject* hand = eng::NewGameObject("HintHand", hintSpace);
  auto* handSprite = hand->AddComponent<eng::SpriteRenderer>();
  // The fingertip is the hand's pivot, so it is the fingertip that runs along the diagram.
  std::shared_ptr<eng::Sprite> art = art::PointingHand();
  auto tip = std::make_shared<eng::Sprite>(*art);
  tip->pivot = art::kHandFingertip;
  tip->pixelsPerUnit = art->size().y / 5.0f;  // five diagram units tall
  handSprite->sprite = tip;
  handSprite->sortingOrder = kHintSortingOrder + 2;

  auto* hint = hintSpace->gameObject()->AddComponent<game::TutorialDrawer>();
  hint->Reader = reader;
  hint->Hand = hand;
  hint->Line = diagram;
  hint->StartMarker = marker;
}

}  // namespace

void AddGlyphInput(eng::Transform* canvas, eng::Transform* hintSpace) {
  // The whole screen takes strokes; it sits first among the canvas's children so the buttons and
  // panels drawn over it still get their taps.
  eng::UiImage* area = eng::CreateImage(canvas, "GlyphDrawArea", Color(1.0f, 1.0f, 1.0f, 0.0f));
  eng::RectTransform* rect = eng::RectOf(area->gameObject());
  rect->Stretch();
  rect->SetAsFirstSibling();
  auto* reader = area->gameObject()->AddComponent<game::GlyphReader>();
  reader->PerfectContainer = AddBanner(canvas, "PerfectBanner", "Perfect!", "UI.Glyph.Perfect", palette::kYellow, 110.0f);
  reader->GoodContainer = AddBanner(canvas, "GoodBanner", "Great!", "UI.Glyph.Great", Color::Hex(0x8FE3D6), 96.0f);
  reader->OkContainer = AddBanner(canvas, "OkBanner", "Good", "UI.Glyph.Good", palette::kCream, 84.0f);

  // A line of light: a wide soft glow under a bright core, both dimmer towards the tail.
  eng::LineRenderer* glow = AddTraceLine("GlyphTraceGlow", 1.3f, palette::kYellow.WithAlpha(0.35f),
                                         palette::kOrange.WithAlpha(0.0f), kTraceSortingOrder);
  eng::LineRenderer* core = AddTraceLine("GlyphTrace", 0.42f, palette::kCream, palette::kYellow.WithAlpha(0.25f),
                                         kTraceSortingOrder + 1);
  auto* drawer = core->gameObject()->AddComponent<game::GlyphDrawer>();
  drawer->GlyphRenderer = core;
  drawer->GlowRenderer = glow;
  drawer->Reader = reader;

  // A refused stroke says so where the finger lifted.
  auto* cue = eng::NewGameObject("StrokeMissCue")->AddComponent<game::StrokeMissCue>();
  cue->Reader = reader;

  if (hintSpace) AddTracingHint(reader, hintSpace);
}

}  // namespace content
