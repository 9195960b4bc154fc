// UI templates of the presentation helpers: "floating_text", the panel of floating texts (coin
// gains, short notices); the damage numbers "damage_text" (a unit struck), "damage_text_perfect"
// (struck by a perfect stroke) and "damage_text_hurt" (the hero hurt), warm and ringed in dark
// so they read over the white-hot hit burst and the bright field; and "icon_prefab", one flying
// icon of a burst.
#include "content/ui/palette.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/data/template_library.h"
#include "game/presentation/icon_controller.h"
#include "game/worldui/floating_context_ui.h"

namespace content {
namespace {

using eng::Vec2;

// Hotter than the palette's own orange and coral, so a perfect strike and a wound of the hero
// stand out from the gold of a plain strike, and still read against the dark rim.
constexpr eng::Color kPerfectOrange = eng::Color::Hex(0xFF9F43);
constexpr eng::Color kHurtRed = eng::Color::Hex(0xFF6B4A);

// A floating text in `color`, `scale` times the notice size, ringed by a dark outline under a
// drop shadow.
eng::GameObject* FloatingText(eng::Transform* parent, eng::Color color, float scale) {
  eng::GameObject* root = eng::NewUiObject("FloatingText", parent);
  eng::RectOf(root)->SetSizeDelta(Vec2(520.0f, 120.0f) * scale);
  auto* panel = root->AddComponent<game::FloatingTextContextUI>();
  panel->AnimationTime = 0.5f;
  panel->DestroyAfter = 1.4f;  // past the shrink, which ends at 2.5 x AnimationTime

  eng::Text* label = eng::CreateText(root->transform(), "Label", "", 76.0f * scale, color);
  label->fontStyle = eng::FontStyle::Bold;
  label->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
  label->raycastTarget = false;
  eng::RectOf(label->gameObject())->Stretch();
  auto* shadow = label->gameObject()->AddComponent<eng::Shadow>();
  shadow->effectColor = palette::kNight.WithAlpha(0.75f);
  shadow->effectDistance = Vec2(4.0f, -6.0f) * scale;
  auto* outline = label->gameObject()->AddComponent<eng::Outline>();
  outline->effectColor = palette::kNight.WithAlpha(0.95f);
  outline->effectDistance = Vec2(3.0f, 3.0f) * scale;
  panel->text = label;
  panel->Container = label->gameObject();
  return root;
}

eng::GameObject* BuildFloatingText(eng::Transform* parent) { return FloatingText(parent, palette::kCream, 1.0f); }
eng::GameObject* BuildDamageText(eng::Transform* parent) { return FloatingText(parent, palette::kYellow, 1.0f); }
eng::GameObject* BuildPerfectDamageText(eng::Transform* parent) { return FloatingText(parent, kPerfectOrange, 1.3f); }
eng::GameObject* BuildHurtText(eng::Transform* parent) { return FloatingText(parent, kHurtRed, 1.0f); }

eng::GameObject* BuildBurstIcon(eng::Transform* parent) {
  eng::GameObject* root = eng::NewUiObject("BurstIcon", parent);
  eng::RectOf(root)->SetSizeDelta(Vec2(96.0f, 96.0f));
  auto* icon = root->AddComponent<game::IconController>();

  eng::UiImage* image = eng::CreateImage(root->transform(), "Icon", eng::Color::White());
  image->preserveAspect = true;
  image->raycastTarget = false;
  eng::RectOf(image->gameObject())->Stretch();
  icon->Icon = image;

  eng::UiImage* pill = eng::CreatePanel(root->transform(), "Highlight", palette::kCoral);
  pill->raycastTarget = false;
  eng::RectTransform* pillRect = eng::RectOf(pill->gameObject());
  pillRect->SetAnchors(Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f));
  pillRect->SetSizeDelta(Vec2(72.0f, 44.0f));
  pillRect->SetAnchoredPosition(Vec2(-6.0f, 10.0f));
  eng::Text* label = eng::CreateText(pill->transform(), "Text", "", 30.0f, palette::kCream);
  label->fontStyle = eng::FontStyle::Bold;
  label->raycastTarget = false;
  eng::RectOf(label->gameObject())->Stretch();
  icon->Highlight = pill->gameObject();
  icon->HighlightText = label;
  pill->gameObject()->SetActive(false);
  return root;
}

const bool registered = game::TemplateLibrary::Register({"floating_text", &BuildFloatingText}) &&
                        game::TemplateLibrary::Register({"damage_text", &BuildDamageText}) &&
                        game::TemplateLibrary::Register({"damage_text_perfect", &BuildPerfectDamageText}) &&
                        game::TemplateLibrary::Register({"damage_text_hurt", &BuildHurtText}) &&
                        game::TemplateLibrary::Register({"icon_prefab", &BuildBurstIcon});

}  // namespace
}  // namespace content
