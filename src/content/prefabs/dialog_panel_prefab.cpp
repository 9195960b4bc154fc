// "dialog_panel": the character dialogs, on a canvas of their own above the scene's UI and below
// the loading overlay. A dim cover over the whole screen takes every touch while a dialog shows;
// the dialog card sits low on the screen, where the thumb is, with the speaker's portrait rising
// from its top corner on the speaker's side.
#include "content/prefabs/ui_layers.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/palette.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/data/template_library.h"
#include "game/presentation/dialog_panel_controller.h"

namespace content {
namespace {

using eng::Vec2;

constexpr float kCardWidth = 1000.0f;
constexpr float kCardHeight = 560.0f;
constexpr float kPortraitSize = 300.0f;

eng::UiImage* Portrait(eng::Transform* card, const char* name, bool left) {
  eng::UiImage* image = eng::CreateImage(card, name, eng::Color::White());
  image->raycastTarget = false;
  image->preserveAspect = true;
  eng::RectTransform* rect = eng::RectOf(image->gameObject());
  const float side = left ? 0.0f : 1.0f;
  rect->SetAnchors(Vec2(side, 1.0f), Vec2(side, 1.0f));
  rect->SetPivot(Vec2(side, 0.0f));
  rect->SetSizeDelta(Vec2(kPortraitSize, kPortraitSize));
  rect->SetAnchoredPosition(Vec2(left ? 30.0f : -30.0f, -70.0f));
  return image;
}

eng::GameObject* Build(eng::Transform* parent) {
  eng::Canvas* canvas = eng::CreateCanvas("DialogPanel", kDialogSortingOrder);
  eng::GameObject* root = canvas->gameObject();
  if (parent) root->transform()->SetParent(parent, false);
  auto* panel = root->AddComponent<game::DialogPanelController>();
  panel->CharacterDisplayDelay = 0.025f;  // two frames a letter, as the intro types
  panel->DialogSkipSFX = "dialog_skip";
  panel->DialogPageSFX = "dialog_page";
  panel->DialogTypeSFX = "dialog_type";

  // The cover: dims the battle and takes every touch, so no stroke starts under a dialog.
  eng::UiImage* cover = eng::CreateImage(root->transform(), "Container", palette::kNight.WithAlpha(0.55f));
  eng::RectOf(cover->gameObject())->Stretch();

  eng::UiImage* card = eng::CreatePanel(cover->transform(), "DialogContainer", palette::kNavy);
  card->raycastTarget = false;
  eng::RectTransform* cardRect = eng::RectOf(card->gameObject());
  cardRect->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  cardRect->SetPivot(Vec2(0.5f, 0.0f));
  cardRect->SetSizeDelta(Vec2(kCardWidth, kCardHeight));
  cardRect->SetAnchoredPosition(Vec2(0.0f, 130.0f));
  auto* shadow = card->gameObject()->AddComponent<eng::Shadow>();
  shadow->effectColor = palette::kNight.WithAlpha(0.6f);
  shadow->effectDistance = Vec2(0.0f, -10.0f);

  eng::UiImage* left = Portrait(card->transform(), "CharacterLeft", true);
  eng::UiImage* right = Portrait(card->transform(), "CharacterRight", false);

  eng::Text* title = eng::CreateText(card->transform(), "Title", "", 56.0f, palette::kYellow, eng::TextAnchor::MiddleCenter);
  title->fontStyle = eng::FontStyle::Bold;
  title->raycastTarget = false;
  eng::RectTransform* titleRect = eng::RectOf(title->gameObject());
  titleRect->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
  titleRect->SetPivot(Vec2(0.5f, 1.0f));
  titleRect->SetSizeDelta(Vec2(-2.0f * (kPortraitSize + 40.0f), 90.0f));
  titleRect->SetAnchoredPosition(Vec2(0.0f, -30.0f));

  // Left-aligned, so lines do not shift while they type.
  eng::Text* description = eng::CreateText(card->transform(), "Description", "", 46.0f, palette::kCream,
                                           eng::TextAnchor::UpperLeft);
  description->raycastTarget = false;
  description->lineSpacing = 1.15f;
  eng::RectTransform* descriptionRect = eng::RectOf(description->gameObject());
  descriptionRect->Stretch();
  descriptionRect->SetOffsetMin(Vec2(60.0f, 90.0f));
  descriptionRect->SetOffsetMax(Vec2(-60.0f, -140.0f));

  eng::Text* hint = eng::CreateText(card->transform(), "TapHint", "Tap to continue", 36.0f, palette::kMuted,
                                    eng::TextAnchor::LowerRight);
  hint->raycastTarget = false;
  Localize(hint, "Intro.TapToContinue");
  eng::RectTransform* hintRect = eng::RectOf(hint->gameObject());
  hintRect->SetAnchors(Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f));
  hintRect->SetPivot(Vec2(1.0f, 0.0f));
  hintRect->SetSizeDelta(Vec2(600.0f, 60.0f));
  hintRect->SetAnchoredPosition(Vec2(-50.0f, 30.0f));

  panel->Container = cover->gameObject();
  panel->DialogContainer = card->gameObject();
  panel->Title = title;
  panel->Description = description;
  panel->Characters = {left, right};
  panel->TapHint = hint->gameObject();
  return root;
}

const bool registered = game::TemplateLibrary::Register({"dialog_panel", &Build});

}  // namespace
}  // namespace content
