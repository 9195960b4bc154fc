// GDPRPanel: the data-consent panel of the boot scene. Open() asks the advertising service
// whether the player already accepted; on the next frame the panel either runs the callback
// without ever showing, or shows itself and waits for the accept button. There is no refusal:
// accepting is the only way on, and everything the game keeps stays on the device.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class GDPRPanel : public eng::Component {
 public:
  // The panel of the running boot scene; null when there is none.
  static GDPRPanel* Instance() { return instance_.Get(); }

  // Designer-set.
  eng::Ref<eng::GameObject> Container;
  eng::Ref<eng::Button> AcceptButton;

  std::function<void()> acceptCallback;
  bool consentGiven = false;
  bool showBultInConsent = false;

  void Open(std::function<void()> acceptCallback);
  void OnAccept();

  void Awake() override;
  void Update() override;

 private:
  void Close();

  inline static eng::Ref<GDPRPanel> instance_;
};

}  // namespace game
