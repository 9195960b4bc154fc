// A full-screen panel that is simply open. Displayed, it registers with SceneCache and holds the
// game (the fight freezes, glyph input is blocked) the way a real panel does; closed, it lets go.
#pragma once

#include "game/core/i_game_panel_controller.h"
#include "game/core/scene_cache.h"

namespace testing_support {

class OpenPanel : public game::IGamePanelController {
 public:
  bool HideBanner() const override { return false; }
  void SetHideBanner(bool) override {}
  void Display() override { game::SceneCache::Instance().AddActivePanel(this); }
  void Close() override { game::SceneCache::Instance().RemoveActivePanel(this); }
  bool IsOpen() const override { return true; }
};

}  // namespace testing_support
