// UI templates of the presentation helpers: "floating_text", the panel of floating texts (damage
// numbers, coin gains, short notices), and "icon_prefab", one flying icon of a burst.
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

eng::GameObject* BuildFloatingText(eng::Transform* parent) {
  eng::GameObject* root = eng::NewUiObject("FloatingText", parent);
  eng::RectOf(root)->SetSizeDelta(Vec2(520.0f, 120.0f));
  auto* panel = root->AddComponent<game::FloatingTextContextUI>();
  panel->AnimationTime = 0.5f;
  panel->DestroyAfter = 1.4f;  // past the shrink, which ends at 2.5 x AnimationTime

  eng::Text* label = eng::CreateText(root->transform(), "Label", "", 76.0f, palette::kCream);
  label->fontStyle = eng::FontStyle::Bold;
  label->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
  label->raycastTarget = false;
  eng::RectOf(label->gameObject())->Stretch();
  auto* shadow = label->gameObject()->AddComponent<eng::Shadow>();
  shadow->effectColor = palette::kNight.WithAlpha(0.75f);
  shadow->effectDistance = Vec2(4.0f, -5.0f);
  panel->text = label;
  panel->Container = label->gameObject();
  return root;
}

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
                        game::TemplateLibrary::Register({"icon_prefab", &BuildBurstIcon});

}  // namespace
}  // namespace content
