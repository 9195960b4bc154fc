// "consent_panel": the data-consent panel of the boot scene, placed under the scene's canvas. It
// says plainly what the game keeps and where, and offers the one way on: accepting.
#include "content/scenes/scene_kit.h"
#include "content/ui/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/core/gdpr_panel.h"
#include "game/data/template_library.h"
#include "game/presentation/audio_components.h"

namespace content {
namespace {

// The English texts, shown should their localization keys be missing.
constexpr const char* kTitle = "Before you play";
// A statement of what the game stores, so it has to change whenever that does, together with the
// localised texts under "UI.Consent.Body".
constexpr const char* kBody =
    "Glyphward keeps everything on this device.\n\n"
    "It saves your progress and settings in its data folder, and writes a short log of game events "
    "there too, such as a level completed.\n\n"
    "Nothing is sent over the internet and no adverts are shown.";

eng::GameObject* Build(eng::Transform* parent) {
  eng::GameObject* root = eng::NewUiObject("ConsentPanel", parent);
  eng::RectOf(root)->Stretch();
  auto* panel = root->AddComponent<game::GDPRPanel>();

  eng::GameObject* container = eng::NewUiObject("Container", root->transform());
  eng::RectOf(container)->Stretch();
  // Dims what is behind and keeps taps from reaching it.
  eng::UiImage* shade = eng::CreateImage(container->transform(), "Shade", palette::kNight.WithAlpha(0.72f));
  eng::RectOf(shade->gameObject())->Stretch();

  eng::UiImage* card = eng::CreatePanel(container->transform(), "Card", palette::kNavy);
  eng::RectTransform* cardRect = eng::RectOf(card->gameObject());
  cardRect->SetSizeDelta(eng::Vec2(900.0f, 1180.0f));
  cardRect->SetAnchoredPosition(eng::Vec2(0.0f, -40.0f));

  eng::Text* title = eng::CreateText(card->transform(), "Title", kTitle, 64.0f, palette::kCream, eng::TextAnchor::UpperCenter);
  title->fontStyle = eng::FontStyle::Bold;
  eng::RectTransform* titleRect = eng::RectOf(title->gameObject());
  titleRect->SetAnchors(eng::Vec2(0.0f, 1.0f), eng::Vec2(1.0f, 1.0f));
  titleRect->SetPivot(eng::Vec2(0.5f, 1.0f));
  titleRect->SetSizeDelta(eng::Vec2(-120.0f, 100.0f));
  titleRect->SetAnchoredPosition(eng::Vec2(0.0f, -70.0f));

  eng::Text* body = eng::CreateText(card->transform(), "Body", kBody, 42.0f, palette::kSand, eng::TextAnchor::UpperLeft);
  body->lineSpacing = 1.15f;
  // Between the title and the button, whatever the language: a longer text shrinks to stay clear
  // of the button rather than run under it.
  body->minFontSize = 32.0f;
  eng::RectTransform* bodyRect = eng::RectOf(body->gameObject());
  bodyRect->Stretch();
  bodyRect->SetOffsetMin(eng::Vec2(80.0f, 250.0f));
  bodyRect->SetOffsetMax(eng::Vec2(-80.0f, -190.0f));

  eng::Button* accept = eng::CreateButton(card->transform(), "AcceptButton", "Accept and play");
  accept->gameObject()->AddComponent<game::ButtonAudio>()->button = accept;
  Localize(title, "UI.Consent.Title");
  Localize(body, "UI.Consent.Body");
  LocalizeButton(accept, "UI.Consent.Accept");
  eng::RectTransform* acceptRect = eng::RectOf(accept->gameObject());
  acceptRect->SetAnchors(eng::Vec2(0.5f, 0.0f), eng::Vec2(0.5f, 0.0f));
  acceptRect->SetPivot(eng::Vec2(0.5f, 0.0f));
  acceptRect->SetSizeDelta(eng::Vec2(700.0f, 140.0f));
  acceptRect->SetAnchoredPosition(eng::Vec2(0.0f, 70.0f));
  if (eng::Text* label = accept->gameObject()->GetComponentInChildren<eng::Text>(true)) {
    // One line, shrunk as far as needed: "Zustimmen und spielen" is long.
    label->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    label->minFontSize = 36.0f;
    eng::RectTransform* labelRect = eng::RectOf(label->gameObject());
    labelRect->SetOffsetMin(eng::Vec2(30.0f, 0.0f));
    labelRect->SetOffsetMax(eng::Vec2(-30.0f, 0.0f));
  }

  panel->Container = container;
  panel->AcceptButton = accept;
  return root;
}

// Initialising this constant is what makes the template known by name. Nothing in this file can be
// referred to from outside, so a linker may drop it if it is packed into a static library.
const bool registered = game::TemplateLibrary::Register({"consent_panel", &Build});

}  // namespace
}  // namespace content
