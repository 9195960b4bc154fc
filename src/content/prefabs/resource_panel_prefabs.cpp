// The base world's small panels over things: "hp_bar_enemy" (a creature's health, red, from its first
// hit), "hp_bar_player" (the explorer's, teal, only while hurt), "pile_bar" (what is left of a wheat
// field or a bone heap), "stack_box_counter" (units/capacity of a stack box, MAX when full, "+n" when
// it grows) and "building_block" (a site to clear: what is left to clear, then the call to build, with
// an arrow at the screen's edge while the site is out of view). Navy plates with cream type, like the HUD.
#include "content/icons/game_icons.h"
#include "content/icons/site_icons.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/palette.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "game/baseui/building_block_context_ui.h"
#include "game/baseui/hp_bar_context_ui.h"
#include "game/baseui/pile_harvestable_context_ui.h"
#include "game/baseui/stack_box_context_ui.h"
#include "game/data/template_library.h"
#include "game/presentation/auto_destroy.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

constexpr Color kPlate = palette::kNavy.WithAlpha(0.92f);
constexpr Color kEnemyRed = Color::Hex(0xE5484D);
constexpr Color kLostHealth = Color::Hex(0xFFD6A5);

eng::UiImage* Rounded(eng::Transform* parent, const char* name, Color color, Vec2 size) {
  eng::UiImage* image = eng::CreateImage(parent, name, color, eng::UiSprites::RoundedRect());
  image->type = eng::ImageType::Sliced;
  image->raycastTarget = false;
  eng::RectOf(image->gameObject())->SetSizeDelta(size);
  return image;
}

eng::Text* Label(eng::Transform* parent, const char* name, const char* text, float size, Color color) {
  eng::Text* label = eng::CreateText(parent, name, text, size, color);
  label->fontStyle = eng::FontStyle::Bold;
  label->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
  label->raycastTarget = false;
  return label;
}

eng::UiImage* Icon(eng::Transform* parent, const char* name, const std::string& sprite, float size) {
  eng::UiImage* icon = eng::CreateImage(parent, name, Color::White(), icons::Get(sprite));
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  eng::RectOf(icon->gameObject())->SetSizeDelta(Vec2(size, size));
  return icon;
}

eng::UiImage* HorizontalFill(eng::Transform* parent, const char* name, Color color) {
  eng::UiImage* fill = eng::CreateImage(parent, name, color, eng::UiSprites::RoundedRect());
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillOrigin = eng::FillOrigin::Left;
  fill->raycastTarget = false;
  eng::RectOf(fill->gameObject())->Stretch();
  return fill;
}

// ---- health bars ----------------------------------------------------------------------------

// A dark rounded track with the trailing strip of lost health under the fill.
eng::GameObject* HealthBar(eng::Transform* parent, const char* name, Vec2 size, Color fillColor, bool onlyWhenHurt) {
  eng::GameObject* root = eng::NewUiObject(name, parent);
  eng::RectOf(root)->SetSizeDelta(size);
  auto* bar = root->AddComponent<game::HPBarContextUI>();
  eng::UiImage* track = Rounded(root->transform(), "Container", palette::kNight.WithAlpha(0.85f), size);
  track->gameObject()->AddComponent<eng::Shadow>()->effectDistance = Vec2(0.0f, -3.0f);
  eng::GameObject* inner = eng::NewUiObject("Inner", track->transform());
  eng::RectOf(inner)->Stretch();
  eng::RectOf(inner)->SetOffsetMin(Vec2(4.0f, 4.0f));
  eng::RectOf(inner)->SetOffsetMax(Vec2(-4.0f, -4.0f));
  bar->FillBack = HorizontalFill(inner->transform(), "FillBack", kLostHealth);
  bar->Fill = HorizontalFill(inner->transform(), "Fill", fillColor);
  bar->HitColor = palette::kCream;
  bar->ShownWhenNotFull = onlyWhenHurt;
  bar->Container = track->gameObject();
  return root;
}

eng::GameObject* BuildEnemyHealthBar(eng::Transform* parent) {
  return HealthBar(parent, "EnemyHealthBar", Vec2(130.0f, 22.0f), kEnemyRed, false);
}

eng::GameObject* BuildPlayerHealthBar(eng::Transform* parent) {
  return HealthBar(parent, "PlayerHealthBar", Vec2(150.0f, 24.0f), palette::kTeal, true);
}

// ---- pile ---------------------------------------------------------------------------------

eng::GameObject* BuildPileBar(eng::Transform* parent) {
  constexpr Vec2 kSize(130.0f, 20.0f);
  eng::GameObject* root = eng::NewUiObject("PileBar", parent);
  eng::RectOf(root)->SetSizeDelta(kSize);
  auto* ui = root->AddComponent<game::PileHarvestableContextUI>();
  eng::UiImage* track = Rounded(root->transform(), "Container", kPlate, kSize);
  eng::GameObject* area = eng::NewUiObject("FillArea", track->transform());
  eng::RectOf(area)->Stretch();
  eng::RectOf(area)->SetOffsetMin(Vec2(4.0f, 4.0f));
  eng::RectOf(area)->SetOffsetMax(Vec2(-4.0f, -4.0f));
  eng::UiImage* fill = Rounded(area->transform(), "Fill", palette::kYellow, Vec2(0.0f, 0.0f));
  eng::RectOf(fill->gameObject())->Stretch();
  auto* slider = track->gameObject()->AddComponent<eng::Slider>();
  slider->fillRect = eng::RectOf(fill->gameObject());
  slider->SetInteractable(false);
  slider->SetValueWithoutNotify(1.0f);
  ui->Slider = slider;
  ui->Container = track->gameObject();
  return root;
}

// ---- stack box ----------------------------------------------------------------------------

eng::GameObject* BuildStackBoxCounter(eng::Transform* parent) {
  constexpr Vec2 kSize(150.0f, 58.0f);
  eng::GameObject* root = eng::NewUiObject("StackBoxCounter", parent);
  eng::RectOf(root)->SetSizeDelta(kSize);
  auto* ui = root->AddComponent<game::StackBoxContextUI>();
  // They stand apart on the island, and two boxes side by side would rather shift than cover.
  ui->DontOverlap = true;
  ui->OverlapRectTransformCheck = eng::RectOf(root);

  eng::UiImage* plate = Rounded(root->transform(), "Container", kPlate, kSize);
  plate->gameObject()->AddComponent<eng::Shadow>()->effectDistance = Vec2(0.0f, -4.0f);
  eng::Text* counter = Label(plate->transform(), "Counter", "0/0", 34.0f, palette::kCream);
  eng::RectOf(counter->gameObject())->Stretch();
  eng::UiImage* full = Rounded(plate->transform(), "Max", palette::kYellow, kSize - Vec2(10.0f, 10.0f));
  eng::Text* max = Label(full->transform(), "Text", "MAX", 32.0f, palette::kNavy);
  eng::RectOf(max->gameObject())->Stretch();
  full->gameObject()->SetActive(false);

  // "+n" rises above the plate when the box grows, and switches itself off again.
  eng::GameObject* grown = eng::NewUiObject("Upgraded", root->transform());
  eng::RectOf(grown)->SetSizeDelta(Vec2(120.0f, 50.0f));
  eng::RectOf(grown)->SetAnchoredPosition(Vec2(0.0f, 58.0f));
  eng::Text* grownText = Label(grown->transform(), "Text", "+0", 40.0f, palette::kYellow);
  eng::RectOf(grownText->gameObject())->Stretch();
  auto* outline = grownText->gameObject()->AddComponent<eng::Outline>();
  outline->effectColor = palette::kNight.WithAlpha(0.9f);
  outline->effectDistance = Vec2(2.5f, 2.5f);
  auto* timer = grown->AddComponent<game::AutoDestroy>();
  timer->destroyAfter = 2.0f;
  timer->disableInsteadOfDestroy = true;
  timer->unparentIfDisabled = false;  // it belongs to the panel: shown again at the next growth
  timer->checkForParticles = false;
  grown->SetActive(false);

  ui->Container = plate->gameObject();
  ui->StackCounterText = counter;
  ui->MaxContainer = full->gameObject();
  ui->UpgradedContainer = grown;
  ui->UpgradedAutoDestroy = timer;
  ui->UpgradedStackText = grownText;
  return root;
}

// ---- building site -------------------------------------------------------------------------

std::shared_ptr<eng::Sprite> EdgeArrow() {
  static const auto sprite = [] {
    eng::Image img(96, 96);
    eng::ImagePainter p(img);
    const std::vector<Vec2> arrow = {Vec2(90, 48), Vec2(44, 80), Vec2(54, 48), Vec2(44, 16)};
    std::vector<Vec2> shadow = arrow;
    for (Vec2& v : shadow) v += Vec2(2.0f, -4.0f);
    p.FillPolygon(shadow, eng::Paint::Solid(palette::kNight.WithAlpha(0.4f)));
    p.FillPolygon(arrow, eng::Paint::Linear(palette::kYellow, Vec2(44, 80), palette::kOrange, Vec2(90, 20)));
    p.StrokePolygon(arrow, 4.0f, eng::Paint::Solid(palette::kCream));
    return eng::MakeSprite(std::move(img), "SiteArrow");
  }();
  return sprite;
}

// A bubble with an icon on its left and a text beside it.
eng::UiImage* Bubble(eng::Transform* parent, const char* name, Color color, const std::string& icon, Vec2 size) {
  eng::UiImage* bubble = Rounded(parent, name, color, size);
  bubble->gameObject()->AddComponent<eng::Shadow>()->effectDistance = Vec2(0.0f, -5.0f);
  eng::UiImage* image = Icon(bubble->transform(), "Icon", icon, size.y - 14.0f);
  eng::RectTransform* r = eng::RectOf(image->gameObject());
  r->SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
  r->SetPivot(Vec2(0.0f, 0.5f));
  r->SetAnchoredPosition(Vec2(10.0f, 0.0f));
  return bubble;
}

eng::GameObject* BuildBuildingBlock(eng::Transform* parent) {
  constexpr Vec2 kSize(420.0f, 84.0f);
  eng::GameObject* root = eng::NewUiObject("BuildingBlock", parent);
  eng::RectOf(root)->SetSizeDelta(kSize);
  auto* ui = root->AddComponent<game::BuildingBlockContextUI>();
  ui->IgnoreOverlap = true;  // the site's call stays put; counters move aside for it

  eng::GameObject* container = eng::NewUiObject("Container", root->transform());
  eng::RectOf(container)->SetSizeDelta(kSize);

  // "Clear the area" with the count of what still stands on the site.
  eng::UiImage* clear = Bubble(container->transform(), "ClearArea", kPlate, icons::kClearArea, kSize);
  eng::Text* clearText = Label(clear->transform(), "Text", "Clear the area", 30.0f, palette::kCream);
  clearText->alignment = eng::TextAnchor::MiddleLeft;
  eng::RectOf(clearText->gameObject())->Stretch();
  eng::RectOf(clearText->gameObject())->SetOffsetMin(Vec2(84.0f, 0.0f));
  eng::RectOf(clearText->gameObject())->SetOffsetMax(Vec2(-78.0f, 0.0f));
  Localize(clearText, "UI.Label.ClearArea");
  eng::UiImage* badge = eng::CreateImage(clear->transform(), "CounterBadge", palette::kCoral, eng::UiSprites::Circle());
  badge->raycastTarget = false;
  eng::RectTransform* badgeRect = eng::RectOf(badge->gameObject());
  badgeRect->SetAnchors(Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f));
  badgeRect->SetSizeDelta(Vec2(60.0f, 60.0f));
  badgeRect->SetAnchoredPosition(Vec2(-40.0f, 0.0f));
  eng::Text* counter = Label(badge->transform(), "Counter", "0", 34.0f, palette::kCream);
  eng::RectOf(counter->gameObject())->Stretch();
  clear->gameObject()->SetActive(false);

  // "Build here" once the site is clear and its order open.
  eng::UiImage* order = Bubble(container->transform(), "OrderCall", palette::kYellow, icons::kBuildSite, kSize);
  eng::Text* orderText = Label(order->transform(), "Text", "Build here", 32.0f, palette::kNavy);
  orderText->alignment = eng::TextAnchor::MiddleLeft;
  eng::RectOf(orderText->gameObject())->Stretch();
  eng::RectOf(orderText->gameObject())->SetOffsetMin(Vec2(84.0f, 0.0f));
  Localize(orderText, "UI.Label.BuildHere");
  order->gameObject()->SetActive(false);

  // The edge badge: an arrow round a disc with the current call's icon.
  eng::GameObject* indicator = eng::NewUiObject("Indicator", root->transform());
  eng::RectOf(indicator)->SetSizeDelta(Vec2(150.0f, 150.0f));
  auto* fade = indicator->AddComponent<eng::CanvasGroup>();
  fade->blocksRaycasts = false;
  eng::GameObject* turning = eng::NewUiObject("Arrow", indicator->transform());
  eng::RectOf(turning)->SetSizeDelta(Vec2(150.0f, 150.0f));
  eng::UiImage* tip = eng::CreateImage(turning->transform(), "Tip", Color::White(), EdgeArrow());
  tip->raycastTarget = false;
  eng::RectOf(tip->gameObject())->SetSizeDelta(Vec2(64.0f, 64.0f));
  eng::RectOf(tip->gameObject())->SetAnchoredPosition(Vec2(70.0f, 0.0f));
  eng::UiImage* disc = eng::CreateImage(indicator->transform(), "Disc", kPlate, eng::UiSprites::Circle());
  disc->raycastTarget = false;
  eng::RectOf(disc->gameObject())->SetSizeDelta(Vec2(92.0f, 92.0f));
  Icon(disc->transform(), "BuildIcon", icons::kBuildSite, 66.0f);
  eng::UiImage* clearIcon = Icon(disc->transform(), "ClearIcon", icons::kClearArea, 66.0f);
  indicator->SetActive(false);

  ui->Container = container;
  ui->ClearAreaContainer = clear->gameObject();
  ui->Counter = counter;
  ui->OrderAreaNotif = order->gameObject();
  ui->ClearAreaNotif = clearIcon->gameObject();
  ui->OutOfIndicatorPos = indicator;
  ui->OutOfIndicatorRot = turning;
  ui->FadeOutCanvas = fade;
  return root;
}

const bool registered = game::TemplateLibrary::Register({"hp_bar_enemy", &BuildEnemyHealthBar}) &&
                        game::TemplateLibrary::Register({"hp_bar_player", &BuildPlayerHealthBar}) &&
                        game::TemplateLibrary::Register({"pile_bar", &BuildPileBar}) &&
                        game::TemplateLibrary::Register({"stack_box_counter", &BuildStackBoxCounter}) &&
                        game::TemplateLibrary::Register({"building_block", &BuildBuildingBlock});

}  // namespace
}  // namespace content
