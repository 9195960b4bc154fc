// LeaveLevelButton: the combat HUD's way back to the menu. It asks first ("Leave the level? Its
// progress is lost.") on the shared yes/no panel, and the level holds still while it asks: the
// question counts as an open panel, which is what freezes combat. A tap meant for the battle
// must not throw a level away.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/core/i_game_panel_controller.h"

namespace game {

class LeaveLevelButton : public eng::Component {
 public:
  // Designer-set.
  eng::Ref<eng::Button> button;
  std::string sceneName = "Game_Menu";

  LeaveLevelButton() = default;
  LeaveLevelButton(const LeaveLevelButton& other);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The question is showing, or was answered "yes" and the level is on its way out.
  bool IsAsking() const { return question_.open; }
  void OnClick();

 private:
  // The question as the open-panel registry sees it.
  struct Question final : IGamePanelController {
    LeaveLevelButton* owner = nullptr;
    bool open = false;
    bool HideBanner() const override { return false; }
    void SetHideBanner(bool) override {}
    void Display() override { owner->OnClick(); }
    void Close() override { owner->Stop(); }
    bool IsOpen() const override { return open; }
  };

  void Leave();
  void Stop();

  Question question_;
  bool leaving_ = false;
};

}  // namespace game
