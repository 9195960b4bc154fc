// BootLoader: the start-up sequence of the boot scene. It waits for data consent, starts the
// outside services, runs the version migrations, then loads the intro scene on the first start
// and the last played scene on every later one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace game {

class BootLoader : public eng::Component {
 public:
  static constexpr const char* INTRO_STORY_LOADED = "intro_story_loaded";
  static constexpr const char* INTRO_SCENE = "Game_Intro";

  // Set once the player has accepted (or had already accepted) data consent.
  bool loadScene = false;

  void AllowSceneLoad() { loadScene = true; }
  // The intro scene once; afterwards the next scene.
  void TryLoadIntroStory();
  // The last played scene, or the scene after the boot scene in build order when none is known.
  void LoadNextScene();

  void Awake() override;
  void Start() override;

 private:
  eng::Coroutine BootSequence();
};

}  // namespace game
