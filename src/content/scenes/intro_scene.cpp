// "Game_Intro": seen once, on the first start. Four illustrated slides tell the story of the
// glyph wardens, typed out letter by letter and tapped through; then the screen fades to the menu.
#include "content/scenes/scene_kit.h"
#include "content/ui/intro_art.h"
#include "content/ui/palette.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/presentation/intro_slides_panel.h"

namespace content {
namespace {

constexpr const char* kNextScene = "Game_Menu";
constexpr float kCharacterDelay = 0.025f;  // two frames a letter at 60 fps

// The story, one localization key a slide.
constexpr const char* kSlideKeys[art::kIntroSlideCount] = {"Intro.Slide1", "Intro.Slide2", "Intro.Slide3",
                                                          "Intro.Slide4"};

eng::GameObject* SlidePicture(eng::Transform* parent, int slide) {
  eng::UiImage* picture =
      eng::CreateImage(parent, "Slide" + std::to_string(slide + 1), eng::Color::White(), art::IntroSlide(slide));
  picture->raycastTarget = false;
  eng::RectTransform* rect = eng::RectOf(picture->gameObject());
  rect->SetAnchors(eng::Vec2(0.5f, 1.0f), eng::Vec2(0.5f, 1.0f));
  rect->SetSizeDelta(eng::Vec2(880.0f, 880.0f));
  rect->SetAnchoredPosition(eng::Vec2(0.0f, -620.0f));
  return picture->gameObject();
}

void Build(eng::Scene&) {
  AddPlayableSceneBasics("Game_Intro");
  AddBackgroundMusic("music_menu");
  eng::Canvas* canvas = AddSceneCanvas();
  AddBackdrop(canvas->transform());

  eng::GameObject* root = eng::NewUiObject("IntroSlides", canvas->transform());
  eng::RectOf(root)->Stretch();
  auto* panel = root->AddComponent<game::IntroSlidesPanel>();
  panel->CharacterDisplayDelay = kCharacterDelay;
  panel->NextSceneLoad = kNextScene;
  panel->DialogSkipSFX = "dialog_skip";
  panel->DialogTypeSFX = "dialog_type";
  panel->NextSlideSFX = "slide_next";

  eng::GameObject* pictures = eng::NewUiObject("Pictures", root->transform());
  eng::RectOf(pictures)->Stretch();
  for (int i = 0; i < art::kIntroSlideCount; ++i)
    panel->Slides.push_back({kSlideKeys[i], SlidePicture(pictures->transform(), i)});

  // The story text under the pictures, left-aligned so lines do not shift while they type.
  eng::Text* description = eng::CreateText(root->transform(), "Description", "", 50.0f, palette::kCream,
                                           eng::TextAnchor::UpperLeft);
  description->raycastTarget = false;
  description->lineSpacing = 1.18f;
  eng::RectTransform* descriptionRect = eng::RectOf(description->gameObject());
  descriptionRect->SetAnchors(eng::Vec2(0.5f, 0.0f), eng::Vec2(0.5f, 0.0f));
  descriptionRect->SetPivot(eng::Vec2(0.5f, 1.0f));
  descriptionRect->SetSizeDelta(eng::Vec2(900.0f, 420.0f));
  descriptionRect->SetAnchoredPosition(eng::Vec2(0.0f, 760.0f));
  panel->Description = description;

  eng::Text* hint = AddLabel(root->transform(), "TapHint", "Tap to continue", 38.0f, 0.0f);
  hint->color = palette::kMuted;
  Localize(hint, "Intro.TapToContinue");
  eng::RectTransform* hintRect = eng::RectOf(hint->gameObject());
  hintRect->SetAnchors(eng::Vec2(0.5f, 0.0f), eng::Vec2(0.5f, 0.0f));
  hintRect->SetPivot(eng::Vec2(0.5f, 0.0f));
  hintRect->SetAnchoredPosition(eng::Vec2(0.0f, 150.0f));
  panel->TapHint = hint->gameObject();
}

const bool registered = (eng::SceneManager::Register("Game_Intro", kIntroIndex, Build), true);

}  // namespace
}  // namespace content
