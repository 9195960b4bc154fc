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
#include "game/core/player_choices.h"

namespace game {

class GDPRPanel : public eng::Component, public PlayerChoices {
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

  int ChoiceImportance() const override { return kConsent; }
  bool OffersChoices() const override { return Container && Container->activeInHierarchy(); }
  void AppendChoices(std::vector<PlayerChoice>& out) const override {
    out.push_back({PlayerChoice::Kind::Continue, AcceptButton.Get()});
  }

 private:
  void Close();

  inline static eng::Ref<GDPRPanel> instance_;
};

}  // namespace game
