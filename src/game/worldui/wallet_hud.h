// WalletHUD: the coin counter on screen, kept in step with the wallet. Coin bursts fly into its
// icon. One per scene that shows the wallet.
//
//   if (WalletHUD* hud = WalletHUD::Instance()) target = hud->Icon.Get();
#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "game/core/component_singleton.h"

namespace eng {
class Text;
class UiImage;
}  // namespace eng

namespace game {

class WalletHUD : public ComponentSingleton<WalletHUD> {
 public:
  // Designer-set.
  eng::Ref<eng::UiImage> Icon;
  eng::Ref<eng::Text> SCText;

  void OnSCWalletChange(int64_t newWallet);

  void Start() override;
  void OnDestroy() override;

 protected:
  void AwakeSingleton() override;

 private:
  bool subscribed_ = false;
};

}  // namespace game
