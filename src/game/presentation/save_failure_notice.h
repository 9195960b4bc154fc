// SaveFailureNotice: tells the player, in their language, that their progress could not be saved
// (storage full or read-only). It shows once when saving starts to fail and not again until a
// save has succeeded; nothing else changes: the game plays on and the last good save stays as it
// was. One per playable scene, above everything else, taking no touches.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

namespace game {

class SaveFailureNotice : public eng::Component {
 public:
  static constexpr const char* TEXT_KEY = "UI.Notice.SaveFailed";
  static constexpr float kFadeTime = 0.3f;
  static constexpr float kHoldTime = 4.0f;

  // Designer-set: the notice (hidden at rest) and its text.
  eng::Ref<eng::CanvasGroup> Group;
  eng::Ref<eng::Text> Label;

  bool IsShowing() const { return showing_; }
  void Show();

  void Awake() override;
  // Asks the save store, which costs two flag reads a frame.
  void Update() override;

 private:
  bool showing_ = false;
};

}  // namespace game
