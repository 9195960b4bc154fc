// The face every full-screen panel shows to the open-panel registry (SceneCache) and to the
// navigation that opens and closes panels.
#pragma once

namespace game {

class IGamePanelController {
 public:
  virtual ~IGamePanelController() = default;
  // True while registered: this panel asks for the advertising banner to be hidden.
  virtual bool HideBanner() const = 0;
  virtual void SetHideBanner(bool hide) = 0;
  virtual void Display() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
};

}  // namespace game
