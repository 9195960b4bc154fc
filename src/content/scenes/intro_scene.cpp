// "Game_Intro": seen once, on the first start, then it leads on to the menu.
#include "content/scenes/scene_kit.h"
#include "content/ui/art.h"
#include "content/ui/palette.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"

namespace content {
namespace {

constexpr const char* kNextScene = "Game_Menu";

void Build(eng::Scene&) {
  AddPlayableSceneBasics("Game_Intro");
  eng::Canvas* canvas = AddSceneCanvas();
  AddBackdrop(canvas->transform());

  eng::UiImage* emblem = eng::CreateImage(canvas->transform(), "Emblem", eng::Color::White(), art::WardEmblem());
  emblem->raycastTarget = false;
  eng::RectTransform* emblemRect = eng::RectOf(emblem->gameObject());
  emblemRect->SetSizeDelta(eng::Vec2(420.0f, 420.0f));
  emblemRect->SetAnchoredPosition(eng::Vec2(0.0f, 360.0f));

  eng::Text* title = AddLabel(canvas->transform(), "Title", "Glyphward", 96.0f, 40.0f);
  title->fontStyle = eng::FontStyle::Bold;
  eng::Text* line = AddLabel(canvas->transform(), "Premise",
                             "Enemies march behind glyph shields.\nTrace each glyph with your finger\nto break it.", 44.0f,
                             -160.0f);
  line->color = palette::kSand;
  line->lineSpacing = 1.2f;
  eng::RectOf(line->gameObject())->SetSizeDelta(eng::Vec2(940.0f, 220.0f));

  eng::Button* next = AddSceneButton(canvas->transform(), "ContinueButton", "Continue", kNextScene);
  eng::RectTransform* nextRect = eng::RectOf(next->gameObject());
  nextRect->SetAnchors(eng::Vec2(0.5f, 0.0f), eng::Vec2(0.5f, 0.0f));
  nextRect->SetPivot(eng::Vec2(0.5f, 0.0f));
  nextRect->SetAnchoredPosition(eng::Vec2(0.0f, 260.0f));
}

const bool registered = (eng::SceneManager::Register("Game_Intro", kIntroIndex, Build), true);

}  // namespace
}  // namespace content
