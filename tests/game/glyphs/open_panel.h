// A full-screen panel that is simply open: registering it with SceneCache blocks glyph input the
// way a real panel does.
#pragma once

#include "game/core/i_game_panel_controller.h"

namespace glyph_testing {

class OpenPanel : public game::IGamePanelController {
 public:
  bool HideBanner() const override { return false; }
  void SetHideBanner(bool) override {}
  void Display() override {}
  void Close() override {}
  bool IsOpen() const override { return true; }
};

}  // namespace glyph_testing
