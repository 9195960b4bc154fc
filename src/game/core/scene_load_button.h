// SceneLoadButton: a button that leaves for another scene behind the loading overlay's fade.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class SceneLoadButton : public eng::Component {
 public:
  // Designer-set.
  eng::Ref<eng::Button> button;
  std::string sceneName;
  // The menu's play button: the level to play is the furthest one unlocked.
  bool playCurrentLevel = false;
  // Writes the save before leaving: the way between the two play modes.
  bool saveFirst = false;

  void Awake() override;
  void OnDestroy() override;
  void OnClick();
};

}  // namespace game
