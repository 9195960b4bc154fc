/*
 * Keeps the coin label equal to the wallet by subscribing to its change event, and fills the label
 * once at Start because the event reports only later changes.
 */
#include "game/worldui/wallet_hud.h"

#include "engine/ui/text.h"
#include "game/core/player_data.h"
#include "game/presentation/conversion_utils.h"

namespace game {

void WalletHUD::AwakeSingleton() {
  PlayerData::onSCWalletChange.Add(this, &WalletHUD::OnSCWalletChange);
  subscribed_ = true;
}

void WalletHUD::Start() { OnSCWalletChange(PlayerData::scWallet()); }

void WalletHUD::OnDestroy() {
  // Only AwakeSingleton sets the flag, so an instance that never subscribed removes nothing.
  if (!subscribed_) return;
  PlayerData::onSCWalletChange.Remove(this, &WalletHUD::OnSCWalletChange);
  subscribed_ = false;
}

void WalletHUD::OnSCWalletChange(int64_t newWallet) {
  if (eng::Text* text = SCText.Get()) text->text = ConversionUtils::ToAA(newWallet, 2);
}

}  // namespace game
