// GamePanelController<T>: the base of every full-screen panel (skill choice, glyph cards, tech
// tree, settings, the level-end screens and overlays). Display() fades the panel's Container in
// after DisplayDelayTime, in real time so a slowed or stopped game does not hold it back, and
// registers the panel with SceneCache so that combat holds still while it is open; Close() hides
// and unregisters it. A panel destroyed with its scene unregisters itself.
//
//   class VictoryScreenPanel : public GamePanelController<VictoryScreenPanel> {
//     void InitPanel() override { ... wire the buttons ... }
//     void DisplayInternal() override { ... fill the screen, before it shows ... }
//   };
//   VictoryScreenPanel::Instance()->Display();
//
// Subclasses put their set-up in InitPanel, run once after the base's own set-up. A subclass
// that overrides OnDestroy calls GamePanelController<T>::OnDestroy() first.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/core/component_singleton.h"
#include "game/core/i_game_panel_controller.h"

namespace game {

class GameConfig;
class PrefabConfig;

// The part of the panel base that does not depend on the concrete panel, compiled once.
class GamePanelBase : public IGamePanelController {
 public:
  // Designer-set.
  bool PanelHideBanner = true;
  float AnimationTime = 0.5f;     // fade-in, seconds
  float DisplayDelayTime = 0.0f;  // between Display() and the panel appearing, seconds
  // From the moment it appears the panel ignores presses this long, seconds: a tap or a stroke
  // meant for the battle must not press the button that has just appeared under the finger.
  float PressGuardTime = 0.0f;
  eng::Ref<eng::GameObject> Container;  // the panel's visual root: open exactly while active

  // Cached at set-up for the panels that need them.
  const game::GameConfig* GameConfig = nullptr;
  const game::PrefabConfig* PrefabMap = nullptr;
  eng::Ref<eng::CanvasGroup> ContainerCanvas;

  bool HideBanner() const override { return hideBanner_; }
  void SetHideBanner(bool hide) override { hideBanner_ = hide; }

  // Does nothing while the panel is displayed (open, or still waiting out its delay).
  void Display() override;
  // Does nothing while the panel is neither open nor waiting to open. A panel still waiting out
  // its delay stops waiting: its fade never starts, input comes back on if Display turned it
  // off, and it is unregistered, so a close that comes early cannot leave combat frozen.
  void Close() override;
  bool IsOpen() const override;

  // Registered and not yet closed: open, or waiting out DisplayDelayTime.
  bool IsDisplayed() const { return displayed_; }

 protected:
  GamePanelBase() = default;
  // A copy is a panel of its own, closed and unregistered.
  GamePanelBase(const GamePanelBase& other);
  GamePanelBase& operator=(const GamePanelBase&) = delete;
  ~GamePanelBase() override = default;

  virtual void InitPanel() {}
  // Runs inside Display(), before the panel becomes visible.
  virtual void DisplayInternal() {}
  // Runs inside Close(), after the Container was hidden.
  virtual void CloseInternal() {}

  void SetUpPanel(eng::Component& self);
  void UnregisterPanel();

 private:
  bool Alive() const;

  eng::Ref<eng::Component> self_;
  eng::TweenHandle fade_;
  bool hideBanner_ = true;
  bool displayed_ = false;
  bool fadeStarted_ = false;
  bool turnedInputOff_ = false;
};

template <class T>
class GamePanelController : public ComponentSingleton<T>, public GamePanelBase {
 public:
  GamePanelController() = default;
  GamePanelController(const GamePanelController& other) : ComponentSingleton<T>(other), GamePanelBase(other) {}

  void OnDestroy() override { UnregisterPanel(); }

 protected:
  void AwakeSingleton() override { SetUpPanel(*this); }
};

}  // namespace game
