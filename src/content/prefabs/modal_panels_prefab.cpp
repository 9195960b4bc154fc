// "yes_no_panel" and "confirmation_panel": the modal question and notice, each on a canvas above
// the dialogs. A dim cover takes every touch behind the card; the card sits in the middle of the
// screen with large buttons within the thumb's reach.
#include "content/prefabs/ui_layers.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/palette.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/data/template_library.h"
#include "game/presentation/audio_components.h"
#include "game/presentation/yes_no_panel.h"

namespace content {
namespace {

using eng::Vec2;

// The card's sizes and the insets below depend on each other: two 380-wide buttons centred at -210
// and 210 cover -400 to -20 and 20 to 400, leaving 40 between them and 60 to each card edge.
constexpr float kCardWidth = 920.0f;
constexpr float kCardHeight = 720.0f;
constexpr Vec2 kButtonSize(380.0f, 150.0f);

// Hands a builder the parts it must wire into its panel. The pointers are borrowed; the objects
// belong to the hierarchy under the canvas.
struct Card {
  eng::GameObject* container;
  eng::Transform* card;
  eng::Text* title;
  eng::Text* description;
};

// Both panels share this layout. The card is a child of the cover, so switching the returned
// container off hides the two together.
Card BuildCard(eng::Transform* root) {
  eng::UiImage* cover = eng::CreateImage(root, "Container", palette::kNight.WithAlpha(0.72f));
  eng::RectOf(cover->gameObject())->Stretch();

  eng::UiImage* card = eng::CreatePanel(cover->transform(), "Card", palette::kNavy);
  eng::RectOf(card->gameObject())->SetSizeDelta(Vec2(kCardWidth, kCardHeight));
  auto* shadow = card->gameObject()->AddComponent<eng::Shadow>();
  shadow->effectColor = palette::kNight.WithAlpha(0.6f);
  shadow->effectDistance = Vec2(0.0f, -12.0f);

  eng::Text* title = eng::CreateText(card->transform(), "Title", "", 66.0f, palette::kYellow, eng::TextAnchor::MiddleCenter);
  title->fontStyle = eng::FontStyle::Bold;
  // Text takes no touches itself, here and in the description.
  title->raycastTarget = false;
  eng::RectTransform* titleRect = eng::RectOf(title->gameObject());
  titleRect->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
  titleRect->SetPivot(Vec2(0.5f, 1.0f));
  // The anchors span the card's full width, so -100 means 100 narrower than the card: 820 wide.
  // The title fills the band from 60 to 170 below the top edge.
  titleRect->SetSizeDelta(Vec2(-100.0f, 110.0f));
  titleRect->SetAnchoredPosition(Vec2(0.0f, -60.0f));

  eng::Text* description = eng::CreateText(card->transform(), "Description", "", 48.0f, palette::kCream,
                                           eng::TextAnchor::MiddleCenter);
  description->raycastTarget = false;
  description->lineSpacing = 1.15f;
  eng::RectTransform* descriptionRect = eng::RectOf(description->gameObject());
  // Stretch comes first so that the offsets after it are insets from the card's edges. They leave
  // 720 - 240 - 190 = 290 of height, 20 clear of the title above and of the buttons, whose tops
  // are at 70 + 150 = 220.
  descriptionRect->Stretch();
  descriptionRect->SetOffsetMin(Vec2(70.0f, 240.0f));
  descriptionRect->SetOffsetMax(Vec2(-70.0f, -190.0f));
  return {cover->gameObject(), card->transform(), title, description};
}

// `x` is the button's centre measured from the middle of the card's bottom edge.
eng::Button* CardButton(eng::Transform* card, const char* name, const char* label, const char* key, eng::Color color,
                        eng::Color labelColor, float x) {
  eng::Button* button = eng::CreateButton(card, name, label, color);
  button->gameObject()->AddComponent<game::ButtonAudio>()->button = button;
  // Passing true searches inactive children too; a button without a text simply keeps no label
  // colour.
  if (auto* text = button->gameObject()->GetComponentInChildren<eng::Text>(true)) text->color = labelColor;
  LocalizeButton(button, key);
  eng::RectTransform* rect = eng::RectOf(button->gameObject());
  rect->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  rect->SetPivot(Vec2(0.5f, 0.0f));
  rect->SetSizeDelta(kButtonSize);
  rect->SetAnchoredPosition(Vec2(x, 70.0f));
  return button;
}

eng::GameObject* BuildYesNo(eng::Transform* parent) {
  eng::Canvas* canvas = eng::CreateCanvas("YesNoPanel", kModalSortingOrder);
  eng::GameObject* root = canvas->gameObject();
  // The canvas is created without a parent and attached afterwards; false keeps its local
  // placement instead of preserving its world position. With a null parent it stays a root object.
  if (parent) root->transform()->SetParent(parent, false);
  auto* panel = root->AddComponent<game::YesNoPanel>();
  Card card = BuildCard(root->transform());
  // "No" is the safe answer: it stands on the left in the quiet colour.
  eng::Button* no = CardButton(card.card, "NoButton", "No", "UI.Label.No", palette::kDusk, palette::kCream, -210.0f);
  eng::Button* yes = CardButton(card.card, "YesButton", "Yes", "UI.Label.Yes", palette::kYellow, palette::kNight, 210.0f);
  panel->Container = card.container;
  panel->YesButton = yes;
  panel->NoButton = no;
  panel->Title = card.title;
  panel->Description = card.description;
  return root;
}

eng::GameObject* BuildConfirmation(eng::Transform* parent) {
  eng::Canvas* canvas = eng::CreateCanvas("ConfirmationPanel", kModalSortingOrder);
  eng::GameObject* root = canvas->gameObject();
  if (parent) root->transform()->SetParent(parent, false);
  auto* panel = root->AddComponent<game::ConfirmationPanel>();
  Card card = BuildCard(root->transform());
  // The only button, so it sits centred at x = 0.
  eng::Button* ok = CardButton(card.card, "ConfirmationButton", "OK", "UI.Label.OK", palette::kYellow, palette::kNight, 0.0f);
  panel->Container = card.container;
  panel->ConfirmationButton = ok;
  panel->Title = card.title;
  panel->Description = card.description;
  return root;
}

// Both templates are registered during static initialization; if the first call returns false, the
// second is not made.
const bool registered = game::TemplateLibrary::Register({"yes_no_panel", &BuildYesNo}) &&
                        game::TemplateLibrary::Register({"confirmation_panel", &BuildConfirmation});

}  // namespace
}  // namespace content
