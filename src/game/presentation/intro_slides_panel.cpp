/*
 * Runs the slides as a small state machine over index, animating and ending. Start and taps go
 * through ShowNextSlide to ShowSlide, which resets the typing and starts the swing tween. Update
 * advances the letters, even during the swing, while LateUpdate polls the pointer and ignores it
 * until the swing is over. Past the last slide, End sets ending, which stops typing and taps while
 * the next scene loads.
 */
#include "game/presentation/intro_slides_panel.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/loading_screen.h"
#include "game/data/data_loader.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/ui_placement.h"
#include "game/presentation/utils.h"

namespace game {

namespace {

void PlaySound(const std::string& id) {
  if (id.empty()) return;
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, true);
}

using ui_placement::Place;
using ui_placement::PlaceOf;

}  // namespace

void IntroSlidesPanel::Awake() {
  for (const Slide& slide : Slides)
    if (eng::GameObject* picture = slide.Container.Get()) picture->SetActive(false);
  if (eng::GameObject* hint = TapHint.Get()) hint->SetActive(false);
}

void IntroSlidesPanel::Start() { ShowNextSlide(); }

void IntroSlidesPanel::OnDestroy() {
  // A scene change in the middle of a swing must not leave the game's input switched off.
  if (animating) Utils::SetInputState(true);
}

void IntroSlidesPanel::ShowNextSlide() {
  if (ending) return;
  // index starts at -1, so three slides show as 0, 1 and 2 and the fourth call ends the story; an
  // empty list ends it at once.
  if (index + 1 >= static_cast<int>(Slides.size())) {
    End();
    return;
  }
  ShowSlide(index + 1);
}

void IntroSlidesPanel::ShowSlide(int slide) {
  const int previous = index;
  index = slide;
  const Slide& s = Slides[static_cast<size_t>(slide)];

  text_.clear();
  // A failed lookup leaves an empty text, which counts as complete, so the next tap moves on.
  if (!DataLoader::Instance().TryGetLocalized(s.Description, text_)) text_.clear();
  typing.Restart(LetterCount(text_));
  // No letter count equals -1, so the call below refreshes the description even at zero letters
  // and clears the previous slide's text.
  shownLetters_ = -1;
  ShowTypedText();

  eng::GameObject* picture = s.Container.Get();
  if (picture) {
    picture->SetActive(true);
    // The newest picture draws over the ones before it.
    picture->transform()->SetAsLastSibling();
    // animating records that this panel has switched input off. OnDestroy relies on it to switch
    // input back on, so the two must change together.
    Utils::SetInputState(false);
    animating = true;
    eng::Transform* t = picture->transform();
    // The resting place must be read before Place moves the picture to its starting point.
    slidePlace_ = PlaceOf(t);
    slideFrom_ = slidePlace_ + eng::Vec3(ui_placement::ScreenWidthIn(picture->transform()), 0.0f, 0.0f);
    Place(t, slideFrom_, 180.0f);
    // The first slide has previous = -1 and covers nothing.
    covered_ = previous >= 0 ? Slides[static_cast<size_t>(previous)].Container : eng::Ref<eng::GameObject>();
    // Owned by the panel, so the swing ends with it; the picture is reached through a Ref.
    eng::Ref<IntroSlidesPanel> self(this);
    eng::Ref<eng::Transform> moving(t);
    eng::Tween::Value(gameObject(), 0.0f, 1.0f, kSlideInTime)
        .setEase(eng::Ease::OutExpo)
        .setOnUpdate([self, moving](float k) {
          IntroSlidesPanel* panel = self.Get();
          eng::Transform* tr = moving.Get();
          if (!panel || !tr) return;
          // At k = 0.5 the picture is halfway between the two places and the last argument has
          // fallen from 180 to 90.
          Place(tr, panel->slideFrom_ + (panel->slidePlace_ - panel->slideFrom_) * k, 180.0f * (1.0f - k));
        })
        .setOnComplete([self, moving] {
          IntroSlidesPanel* panel = self.Get();
          if (!panel) return;
          // If the picture is gone only this step is skipped; input is still restored below.
          if (eng::Transform* tr = moving.Get()) Place(tr, panel->slidePlace_, 0.0f);
          // The picture below is covered now; stop drawing it.
          if (eng::GameObject* old = panel->covered_.Get()) old->SetActive(false);
          Utils::SetInputState(true);
          panel->animating = false;
        });
  }
  PlaySound(NextSlideSFX);
}

void IntroSlidesPanel::ShowTypedText() {
  if (typing.visibleCharacterCount == shownLetters_) return;
  shownLetters_ = typing.visibleCharacterCount;
  if (eng::Text* description = Description.Get())
    description->text.assign(FirstLetters(text_, typing.visibleCharacterCount));  // reuses its storage
  if (eng::GameObject* hint = TapHint.Get()) hint->SetActive(typing.IsComplete() && !ending);
}

void IntroSlidesPanel::Update() {
  if (index < 0 || ending) return;
  if (typing.Step(eng::Time::unscaledDeltaTime, CharacterDisplayDelay)) PlaySound(DialogTypeSFX);
  ShowTypedText();
}

void IntroSlidesPanel::LateUpdate() {
  if (index < 0 || ending || animating) return;
  if (eng::Input::GetMouseButtonUp(0)) Tap();
}

// Repeats LateUpdate's guards because it is public and can be called without passing through
// there.
void IntroSlidesPanel::Tap() {
  if (index < 0 || ending || animating) return;
  PlaySound(DialogSkipSFX);
  if (typing.IsComplete()) {
    ShowNextSlide();
  } else {
    typing.Complete();
    ShowTypedText();
  }
}

void IntroSlidesPanel::End() {
  // Set before loading, so a further ShowNextSlide call cannot start a second load during the
  // fade.
  ending = true;
  if (eng::GameObject* hint = TapHint.Get()) hint->SetActive(false);
  LoadingScreen::LoadSceneWithFade(NextSceneLoad);
}

}  // namespace game
