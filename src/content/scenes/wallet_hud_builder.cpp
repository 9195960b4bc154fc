/*
 * Builds the coin counter as a panel pinned to the canvas's top right corner, with a coin picture
 * and a right-aligned amount as its children. Both are laid out against the panel's own edges, so
 * they follow when it moves. The WalletHUD component comes last, because it is handed the two
 * finished children.
 */
#include "content/scenes/wallet_hud_builder.h"

#include "content/ui/art.h"
#include "content/ui/palette.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/worldui/wallet_hud.h"

namespace content {

void AddWalletHUD(eng::Transform* canvas) {
  eng::UiImage* pill = eng::CreatePanel(canvas, "WalletHUD", palette::kNavy);
  pill->raycastTarget = false;
  eng::RectTransform* pillRect = eng::RectOf(pill->gameObject());
  pillRect->SetAnchors(eng::Vec2(1.0f, 1.0f), eng::Vec2(1.0f, 1.0f));
  pillRect->SetPivot(eng::Vec2(1.0f, 1.0f));
  pillRect->SetSizeDelta(eng::Vec2(320.0f, 110.0f));
  // Anchors and pivot share one corner, so this offset is the gap itself: 40 units from the right
  // edge, 60 from the top.
  pillRect->SetAnchoredPosition(eng::Vec2(-40.0f, -60.0f));

  eng::UiImage* coin = eng::CreateImage(pill->transform(), "Coin", eng::Color::White(), art::Coin());
  coin->raycastTarget = false;
  eng::RectTransform* coinRect = eng::RectOf(coin->gameObject());
  coinRect->SetAnchors(eng::Vec2(0.0f, 0.5f), eng::Vec2(0.0f, 0.5f));
  coinRect->SetPivot(eng::Vec2(0.0f, 0.5f));
  coinRect->SetSizeDelta(eng::Vec2(80.0f, 80.0f));
  coinRect->SetAnchoredPosition(eng::Vec2(18.0f, 0.0f));

  eng::Text* amount = eng::CreateText(pill->transform(), "Amount", "0", 52.0f, palette::kCream, eng::TextAnchor::MiddleRight);
  amount->fontStyle = eng::FontStyle::Bold;
  amount->raycastTarget = false;
  eng::RectTransform* amountRect = eng::RectOf(amount->gameObject());
  amountRect->Stretch();
  // The coin ends at 18 + 80 = 98, so text starting at 110 keeps 12 units clear of it.
  amountRect->SetOffsetMin(eng::Vec2(110.0f, 0.0f));
  amountRect->SetOffsetMax(eng::Vec2(-34.0f, 0.0f));

  auto* hud = pill->gameObject()->AddComponent<game::WalletHUD>();
  hud->Icon = coin;
  hud->SCText = amount;
}

}  // namespace content
