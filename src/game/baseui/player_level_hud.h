// PlayerLevelHUD: the player's base-world level on screen, a badge with the level, an experience
// bar and "xp/threshold". Gained experience counts up after a short wait (while its icons fly in);
// a level-up shows a banner, the bar runs full, empties and the badge takes the new level with a
// punch. The level itself is PlayerLevelXPController's; this only shows it.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"

namespace eng {
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

class PlayerLevelHUD : public ComponentSingleton<PlayerLevelHUD> {
 public:
  static constexpr const char* kMaxText = "MAX";

  // Designer-set.
  eng::Ref<eng::GameObject> LevelIcon;
  eng::Ref<eng::Text> LevelText;
  eng::Ref<eng::Text> XPText;
  eng::Ref<eng::Slider> Slider;
  eng::Ref<eng::GameObject> LevelUpContainer;  // carries a CanvasGroup
  float XPAnimationSpeed = 20.0f;              // experience shown per second
  float XPAnimationDelay = 0.8f;               // seconds

  // Shows the level and experience as they are now, without animation.
  void ForceUpdateHUD();
  // Gained experience: wait for its icons before counting.
  void OnSetDelay();
  void OnLevelUp();

  int levelValue() const { return levelValue_; }
  float xpValue() const { return xpValue_; }
  float sliderValue() const { return sliderValue_; }

  void Update() override;
  void OnDestroy() override;

 protected:
  void AwakeSingleton() override;

 private:
  // The current level's threshold, or 0 at the top level (no row).
  static int Threshold();
  static bool AtMax();
  void ShowLevel(int level);
  // "MAX" at the top level, else "xp/threshold"; builds a string only when the numbers change.
  void ShowXP(int xp);
  void SetBar(float value);

  int levelValue_ = 0;
  float xpValue_ = 0.0f;
  float animationDelay_ = 0.0f;
  float sliderValue_ = 0.0f;
  // The container's own scale, read once: a second level-up mid-tween must not read a flat one.
  eng::Vec3 containerScale_{1.0f};
  int shownLevel_ = -1;
  int shownXP_ = -1;
  int shownThreshold_ = -1;
  bool subscribed_ = false;
};

}  // namespace game
