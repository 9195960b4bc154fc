#include "content/scenes/island_base_hud.h"

#include "content/scenes/menu_ui.h"
#include "content/scenes/wallet_hud_builder.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/baseui/inventory_hud.h"
#include "game/baseui/inventory_item_component.h"
#include "game/data/template_library.h"

namespace content::island {

namespace {

using eng::Vec2;

constexpr Vec2 kCounterSize(220.0f, 84.0f);

// One inventory counter: a navy pill with the item's icon and its amount.
eng::GameObject* BuildInventoryCounter(eng::Transform* parent) {
  eng::UiImage* pill = eng::CreatePanel(parent, "InventoryItem", palette::kNavy.WithAlpha(0.9f));
  pill->raycastTarget = false;
  eng::RectTransform* rect = eng::RectOf(pill->gameObject());
  rect->SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
  rect->SetPivot(Vec2(0.0f, 1.0f));
  rect->SetSizeDelta(kCounterSize);
  auto* counter = pill->gameObject()->AddComponent<game::InventoryItemComponent>();

  eng::UiImage* icon = eng::CreateImage(pill->transform(), "Icon", eng::Color::White());
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  eng::RectTransform* iconRect = eng::RectOf(icon->gameObject());
  iconRect->SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
  iconRect->SetPivot(Vec2(0.0f, 0.5f));
  iconRect->SetSizeDelta(Vec2(70.0f, 70.0f));
  iconRect->SetAnchoredPosition(Vec2(10.0f, 0.0f));

  eng::Text* amount = eng::CreateText(pill->transform(), "Amount", "0", 46.0f, palette::kCream, eng::TextAnchor::MiddleRight);
  amount->fontStyle = eng::FontStyle::Bold;
  amount->raycastTarget = false;
  eng::RectTransform* amountRect = eng::RectOf(amount->gameObject());
  amountRect->Stretch();
  amountRect->SetOffsetMin(Vec2(88.0f, 0.0f));
  amountRect->SetOffsetMax(Vec2(-22.0f, 0.0f));

  counter->Icon = icon;
  counter->AmountText = amount;
  return pill->gameObject();
}

const bool registered = game::TemplateLibrary::Register({"inventory_item", &BuildInventoryCounter});

void BuildInventoryHud(eng::Transform* canvas) {
  eng::GameObject* column = eng::NewUiObject("InventoryHUD", canvas);
  eng::RectTransform* rect = eng::RectOf(column);
  rect->SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
  rect->SetPivot(Vec2(0.0f, 1.0f));
  rect->SetSizeDelta(Vec2(kCounterSize.x, 600.0f));
  // Below the menu button (150 high at 60 from the top).
  rect->SetAnchoredPosition(Vec2(40.0f, -240.0f));
  auto* hud = column->AddComponent<game::InventoryHUD>();
  hud->ParentContainer = column->transform();
  hud->InventoryItemComponentPrefab = game::TemplateLibrary::Find("inventory_item");
  hud->Spacing = kCounterSize.y + 14.0f;
}

}  // namespace

void BuildBaseWorldHud(eng::Transform* canvas) {
  AddWalletHUD(canvas);
  BuildInventoryHud(canvas);
}

}  // namespace content::island
