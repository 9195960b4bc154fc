#include "content/scenes/island_base_hud.h"

#include "content/scenes/menu_ui.h"
#include "content/scenes/wallet_hud_builder.h"
#include "content/ui/palette.h"
#include "content/icons/game_icons.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/baseui/inventory_hud.h"
#include "game/baseui/inventory_item_component.h"
#include "game/baseui/player_level_hud.h"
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

// The level across the top between the menu button and the coin counter: a star badge with the
// level, a bar with "xp/threshold" on it, and the banner that drops in below at a level-up.
void BuildLevelHud(eng::Transform* canvas) {
  eng::UiImage* plate = eng::CreatePanel(canvas, "PlayerLevelHUD", palette::kNavy.WithAlpha(0.9f));
  plate->raycastTarget = false;
  eng::RectTransform* plateRect = eng::RectOf(plate->gameObject());
  plateRect->SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
  plateRect->SetPivot(Vec2(0.0f, 1.0f));
  plateRect->SetSizeDelta(Vec2(430.0f, 110.0f));
  plateRect->SetAnchoredPosition(Vec2(230.0f, -60.0f));
  auto* hud = plate->gameObject()->AddComponent<game::PlayerLevelHUD>();

  // The bar, right of the badge.
  eng::GameObject* barRoot = eng::NewUiObject("XPBar", plate->transform());
  eng::RectTransform* barRect = eng::RectOf(barRoot);
  barRect->SetAnchors(Vec2(0.0f, 0.5f), Vec2(1.0f, 0.5f));
  barRect->SetOffsetMin(Vec2(120.0f, -24.0f));
  barRect->SetOffsetMax(Vec2(-22.0f, 24.0f));
  eng::UiImage* track = eng::CreatePanel(barRoot->transform(), "Track", palette::kNight);
  track->raycastTarget = false;
  eng::RectOf(track->gameObject())->Stretch();
  eng::GameObject* fillArea = eng::NewUiObject("FillArea", barRoot->transform());
  eng::RectOf(fillArea)->Stretch();
  eng::RectOf(fillArea)->SetOffsetMin(Vec2(4.0f, 4.0f));
  eng::RectOf(fillArea)->SetOffsetMax(Vec2(-4.0f, -4.0f));
  eng::UiImage* fill = eng::CreatePanel(fillArea->transform(), "Fill", palette::kTeal);
  fill->raycastTarget = false;
  eng::RectOf(fill->gameObject())->Stretch();
  auto* slider = barRoot->AddComponent<eng::Slider>();
  slider->fillRect = eng::RectOf(fill->gameObject());
  slider->SetInteractable(false);
  eng::Text* xp = eng::CreateText(barRoot->transform(), "XPText", "0/0", 32.0f, palette::kCream);
  xp->fontStyle = eng::FontStyle::Bold;
  xp->raycastTarget = false;
  eng::RectOf(xp->gameObject())->Stretch();

  // The badge overlaps the plate's left end.
  eng::UiImage* badge = eng::CreateImage(plate->transform(), "LevelIcon", eng::Color::White(), icons::Get(icons::kXp));
  badge->raycastTarget = false;
  eng::RectTransform* badgeRect = eng::RectOf(badge->gameObject());
  badgeRect->SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
  badgeRect->SetSizeDelta(Vec2(124.0f, 124.0f));
  badgeRect->SetAnchoredPosition(Vec2(56.0f, 0.0f));
  eng::Text* level = eng::CreateText(badge->transform(), "LevelText", "1", 54.0f, palette::kNavy);
  level->fontStyle = eng::FontStyle::Bold;
  level->raycastTarget = false;
  eng::RectOf(level->gameObject())->Stretch();
  eng::RectOf(level->gameObject())->SetOffsetMin(Vec2(0.0f, 0.0f));

  // The level-up banner, under the top bar in the middle of the screen.
  eng::UiImage* banner = eng::CreatePanel(canvas, "LevelUpContainer", palette::kYellow);
  banner->raycastTarget = false;
  eng::RectTransform* bannerRect = eng::RectOf(banner->gameObject());
  bannerRect->SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
  bannerRect->SetSizeDelta(Vec2(500.0f, 130.0f));  // clear of the counters down the left
  bannerRect->SetAnchoredPosition(Vec2(0.0f, -330.0f));
  banner->gameObject()->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
  eng::Text* cheer = eng::CreateText(banner->transform(), "Text", "Level up!", 64.0f, palette::kNavy);
  cheer->fontStyle = eng::FontStyle::Bold;
  cheer->raycastTarget = false;
  eng::RectOf(cheer->gameObject())->Stretch();
  Localize(cheer, "UI.HUD.LevelUp");

  hud->LevelIcon = badge->gameObject();
  hud->LevelText = level;
  hud->XPText = xp;
  hud->Slider = slider;
  hud->LevelUpContainer = banner->gameObject();
  hud->XPAnimationSpeed = 40.0f;
  hud->XPAnimationDelay = 0.8f;
}

}  // namespace

void BuildBaseWorldHud(eng::Transform* canvas) {
  AddWalletHUD(canvas);
  BuildInventoryHud(canvas);
  BuildLevelHud(canvas);
}

}  // namespace content::island
