// Main: the manager every playable scene holds. At creation it starts the outside services,
// records the scene as the last played one (which saves), sets 60 frames per second and sizes
// the tweening library; when the scene starts it fades the loading overlay out; every frame it
// counts play time; it saves whenever the application goes to the background, comes back or quits.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

class Main : public eng::Component {
 public:
  static constexpr int kTargetFrameRate = 60;
  static constexpr int kTweenCapacity = 10000;

  // Designer-set: the name of the scene this Main sits in.
  std::string LevelId;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnPause(bool paused);
  void OnQuit();

 private:
};

}  // namespace game
