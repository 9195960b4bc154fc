// HPBarContextUI: a health bar over a character. The fill shows the health left and flashes
// `HitColor` at every hit, easing back to its own colour; the back fill trails behind it, so a hit
// leaves a short-lived strip of the health just lost. With `ShownWhenNotFull` the bar shows only
// while the character is hurt. Hidden while the character is dead.
#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "game/worldui/context_ui.h"

namespace eng {
class UiImage;
}

namespace game {

class HPController;

class HPBarContextUI : public ContextUI {
 public:
  static constexpr float kColorEasePerSecond = 4.0f;
  static constexpr float kBackEasePerSecond = 1.0f;
  // The back fill settles a hair past the health, so its strip never vanishes into the fill's edge.
  static constexpr float kBackLead = 0.01f;

  // ---- designer values ----
  eng::Ref<eng::UiImage> Fill;
  eng::Ref<eng::UiImage> FillBack;
  eng::Color HitColor = eng::Color::White();
  bool ShownWhenNotFull = false;

  // ---- run-time ----
  eng::Ref<game::HPController> HPController;
  int currentHP = 0;
  eng::Color startColor = eng::Color::White();

  void Awake() override;
  void Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) override;
  void UpdateContextUI() override;

 private:
  void SetShown(bool shown);

  bool warnedNoHealth_ = false;
};

}  // namespace game
