// IntroSlidesPanel: the story told once, in the intro scene. Each slide's picture swings in from
// the right while its text types out letter by letter; a tap completes a slide still typing, and
// a tap on a finished slide turns to the next one. After the last slide the screen fades out and
// the next scene loads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/data/localized_label.h"
#include "game/presentation/text_typing.h"

namespace game {

class IntroSlidesPanel : public eng::Component {
 public:
  struct Slide {
    LocalizedStringAttribute Description;
    eng::Ref<eng::GameObject> Container;  // the slide's picture
  };

  static constexpr float kSlideInTime = 0.5f;

  // Designer-set.
  float CharacterDisplayDelay = 0.03f;
  std::string NextSceneLoad;
  std::vector<Slide> Slides;
  eng::Ref<eng::Text> Description;
  std::string DialogSkipSFX;
  std::string DialogTypeSFX;
  std::string NextSlideSFX;
  // Optional: shown while the slide is fully typed, as a cue to tap.
  eng::Ref<eng::GameObject> TapHint;

  // Run-time state.
  TextTyping typing;
  int index = -1;
  bool animating = false;
  bool ending = false;  // the fade to the next scene has begun

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Shows the next slide; after the last one, fades to NextSceneLoad.
  void ShowNextSlide();
  // What a tap does now (the panel reads the pointer itself each frame).
  void Tap();

 private:
  void ShowSlide(int slide);
  void ShowTypedText();
  void End();

  std::string text_;       // the slide's whole text
  int shownLetters_ = -1;  // letters in Description now, so it is rebuilt only when that changes
  eng::Vec3 slidePlace_{0.0f};  // where the swinging picture comes to rest
  eng::Vec3 slideFrom_{0.0f};
  eng::Ref<eng::GameObject> covered_;  // the picture the new one covers
};

}  // namespace game
