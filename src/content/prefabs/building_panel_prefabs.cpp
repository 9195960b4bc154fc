// The building panels over the order boxes: "building_info" (the order, the next level's
// experience and rewards, the construction with its countdown and buttons) and
// "building_info_harvest" (the same with the worker slots and the no-worker notices), and their
// parts "order_component" (a missing item: icon, amount, tick when the avatar carries enough),
// "item_component" (a reward: icon and "+amount") and "worker_slot". A navy card in the HUD's
// style that stands on two bubbles over its box; only its buttons take touches, so a finger that
// lands on a card still walks the avatar.
#include <memory>
#include <string>

#include "content/icons/game_icons.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "game/baseui/building_info_context_ui.h"
#include "game/baseui/building_info_harvest_context_ui.h"
#include "game/baseui/item_component.h"
#include "game/baseui/order_component.h"
#include "game/baseui/worker_slot_controller.h"
#include "game/data/localized_label.h"
#include "game/data/template_library.h"
#include "game/presentation/audio_components.h"
#include "game/presentation/centred_row.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

constexpr float kCardWidth = 600.0f;
constexpr float kCardHeight = 300.0f;
constexpr float kHarvestCardHeight = 420.0f;
constexpr float kRowSpacing = 116.0f;
// The card stands this far above the point it follows; the bubbles fill the gap.
constexpr float kLift = 64.0f;

eng::RectTransform* Place(eng::GameObject* go, Vec2 size, Vec2 position) {
  eng::RectTransform* rect = eng::RectOf(go);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

eng::UiImage* Panel(eng::Transform* parent, const char* name, Color color, Vec2 size, Vec2 position) {
  eng::UiImage* image = eng::CreatePanel(parent, name, color);
  image->raycastTarget = false;
  Place(image->gameObject(), size, position);
  return image;
}

eng::UiImage* Picture(eng::Transform* parent, const char* name, const char* icon, Vec2 size, Vec2 position) {
  eng::UiImage* image = eng::CreateImage(parent, name, Color::White(), icons::Get(icon));
  image->raycastTarget = false;
  image->preserveAspect = true;
  Place(image->gameObject(), size, position);
  return image;
}

eng::Text* Label(eng::Transform* parent, const char* name, const std::string& text, float size, Color color, Vec2 box,
                 Vec2 position, bool bold = true, eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter) {
  eng::Text* label = eng::CreateText(parent, name, text, size, color, anchor);
  label->raycastTarget = false;
  if (bold) label->fontStyle = eng::FontStyle::Bold;
  label->minFontSize = size * 0.6f;
  Place(label->gameObject(), box, position);
  return label;
}

void Localized(eng::Text* text, const char* key) { text->gameObject()->AddComponent<game::LocalizedLabel>()->Key = key; }

void Outlined(eng::Text* text, float width) {
  auto* outline = text->gameObject()->AddComponent<eng::Outline>();
  outline->effectColor = palette::kNight.WithAlpha(0.9f);
  outline->effectDistance = Vec2(width, width);
}

// A bar that fills from the left: a dark track, a coloured fill inset by `inset`.
eng::Slider* Bar(eng::Transform* parent, const char* name, Vec2 size, Vec2 position, Color fillColor, float inset) {
  eng::GameObject* root = eng::NewUiObject(name, parent);
  Place(root, size, position);
  eng::UiImage* track = eng::CreatePanel(root->transform(), "Track", palette::kNight);
  track->raycastTarget = false;
  eng::RectOf(track->gameObject())->Stretch();
  eng::GameObject* area = eng::NewUiObject("FillArea", root->transform());
  eng::RectOf(area)->Stretch();
  eng::RectOf(area)->SetOffsetMin(Vec2(inset, inset));
  eng::RectOf(area)->SetOffsetMax(Vec2(-inset, -inset));
  eng::UiImage* fill = eng::CreatePanel(area->transform(), "Fill", fillColor);
  fill->raycastTarget = false;
  eng::RectOf(fill->gameObject())->Stretch();
  auto* slider = root->AddComponent<eng::Slider>();
  slider->fillRect = eng::RectOf(fill->gameObject());
  slider->SetInteractable(false);
  return slider;
}

// `bottomLine` keeps the lower part of the button free for a second, smaller line: the label
// then shrinks to one line above it rather than wrapping into it.
eng::Button* CardButton(eng::Transform* parent, const char* name, const char* key, Color color, Vec2 size, Vec2 position,
                        float bottomLine = 0.0f) {
  eng::Button* button = eng::CreateButton(parent, name, "", color);
  Place(button->gameObject(), size, position);
  if (eng::Text* label = button->gameObject()->GetComponentInChildren<eng::Text>(true)) {
    label->fontSize = 40.0f;
    label->minFontSize = 26.0f;
    label->color = palette::kNavy;
    eng::RectOf(label->gameObject())->SetOffsetMin(Vec2(16.0f, bottomLine));
    eng::RectOf(label->gameObject())->SetOffsetMax(Vec2(-16.0f, bottomLine > 0.0f ? -4.0f : 0.0f));
    Localized(label, key);
  }
  button->gameObject()->AddComponent<game::ButtonAudio>()->button = button;
  return button;
}

// ---- parts ----------------------------------------------------------------------------------------

eng::GameObject* BuildOrderComponent(eng::Transform* parent) {
  eng::GameObject* root = eng::NewUiObject("OrderComponent", parent);
  eng::RectOf(root)->SetSizeDelta(Vec2(112.0f, 150.0f));
  auto* row = root->AddComponent<game::OrderComponent>();
  row->Icon = Picture(root->transform(), "Icon", "", Vec2(86.0f, 86.0f), Vec2(0.0f, 22.0f));
  eng::Text* amount = Label(root->transform(), "Amount", "0", 42.0f, palette::kCream, Vec2(112.0f, 50.0f), Vec2(0.0f, -48.0f));
  Outlined(amount, 2.5f);
  row->AmountText = amount;
  // The tick: the avatar carries enough to fill this entry.
  eng::UiImage* tick = eng::CreateImage(root->transform(), "CompletionTick", palette::kTeal, eng::UiSprites::Circle());
  tick->raycastTarget = false;
  Place(tick->gameObject(), Vec2(46.0f, 46.0f), Vec2(40.0f, 52.0f));
  Label(tick->transform(), "Check", "\xE2\x9C\x93", 34.0f, palette::kCream, Vec2(46.0f, 46.0f), Vec2(0.0f, 0.0f));
  row->CompletionTick = tick->gameObject();
  tick->gameObject()->SetActive(false);
  return root;
}

eng::GameObject* BuildItemComponent(eng::Transform* parent) {
  eng::GameObject* root = eng::NewUiObject("ItemComponent", parent);
  eng::RectOf(root)->SetSizeDelta(Vec2(112.0f, 150.0f));
  auto* item = root->AddComponent<game::ItemComponent>();
  item->Icon = Picture(root->transform(), "Icon", "", Vec2(80.0f, 80.0f), Vec2(0.0f, 22.0f));
  eng::Text* amount = Label(root->transform(), "Amount", "+0", 40.0f, palette::kYellow, Vec2(112.0f, 50.0f), Vec2(0.0f, -48.0f));
  Outlined(amount, 2.5f);
  item->AmountText = amount;
  return root;
}

eng::GameObject* BuildWorkerSlot(eng::Transform* parent) {
  eng::GameObject* root = eng::NewUiObject("WorkerSlot", parent);
  eng::RectOf(root)->SetSizeDelta(Vec2(112.0f, 112.0f));
  auto* slot = root->AddComponent<game::WorkerSlotController>();
  // The whole slot is the button; its look is one of the states below.
  eng::UiImage* hit = eng::CreateImage(root->transform(), "Hit", Color(1.0f, 1.0f, 1.0f, 0.0f));
  eng::RectOf(hit->gameObject())->Stretch();
  auto* button = root->AddComponent<eng::Button>();
  button->targetGraphic = hit;
  slot->SelectButton = button;

  eng::UiImage* empty = Panel(root->transform(), "EmptyState", palette::kDusk, Vec2(104.0f, 104.0f), Vec2(0.0f, 0.0f));
  Label(empty->transform(), "Plus", "+", 64.0f, palette::kMuted, Vec2(104.0f, 104.0f), Vec2(0.0f, 4.0f));
  slot->EmptyState = empty->gameObject();

  eng::UiImage* worker = Panel(root->transform(), "WorkerState", palette::kTeal, Vec2(104.0f, 104.0f), Vec2(0.0f, 0.0f));
  slot->WorkerIcon = Picture(worker->transform(), "WorkerIcon", "", Vec2(92.0f, 92.0f), Vec2(0.0f, 0.0f));
  slot->WorkerState = worker->gameObject();

  eng::UiImage* locked = Panel(root->transform(), "LockedState", palette::kNight, Vec2(104.0f, 104.0f), Vec2(0.0f, 0.0f));
  Picture(locked->transform(), "Lock", "icon_lock", Vec2(60.0f, 60.0f), Vec2(0.0f, 14.0f));
  eng::Text* level = Label(locked->transform(), "UnlockLevel", "1", 30.0f, palette::kCream, Vec2(104.0f, 36.0f), Vec2(0.0f, -32.0f));
  slot->UnlockLevel = level;
  slot->LockedState = locked->gameObject();

  eng::UiImage* priced = Panel(root->transform(), "NotPurchasedState", palette::kSandEdge, Vec2(104.0f, 104.0f), Vec2(0.0f, 0.0f));
  Picture(priced->transform(), "Coin", icons::kCoin, Vec2(52.0f, 52.0f), Vec2(0.0f, 16.0f));
  slot->PurchasePrice = Label(priced->transform(), "Price", "0", 30.0f, palette::kNavy, Vec2(104.0f, 36.0f), Vec2(0.0f, -32.0f));
  slot->NotPurchasedState = priced->gameObject();

  eng::UiImage* dot = eng::CreateImage(root->transform(), "Notification", palette::kCoral, eng::UiSprites::Circle());
  dot->raycastTarget = false;
  Place(dot->gameObject(), Vec2(34.0f, 34.0f), Vec2(44.0f, 44.0f));
  slot->Notification = dot->gameObject();
  for (eng::GameObject* state : {empty->gameObject(), worker->gameObject(), locked->gameObject(), priced->gameObject(),
                                 dot->gameObject()})
    state->SetActive(false);
  return root;
}

// ---- the panels -----------------------------------------------------------------------------------

struct Card {
  eng::GameObject* root = nullptr;
  eng::Transform* card = nullptr;
  float height = 0.0f;
};

// The panel's root at the followed point, its container, the bubbles and the card with its header.
template <class T>
Card BuildCard(eng::Transform* parent, const char* name, float height, T*& panel) {
  Card c;
  c.height = height;
  c.root = eng::NewUiObject(name, parent);
  eng::RectTransform* rootRect = eng::RectOf(c.root);
  rootRect->SetPivot(Vec2(0.5f, 0.0f));
  rootRect->SetSizeDelta(Vec2(kCardWidth, height + kLift));
  panel = c.root->template AddComponent<T>();

  eng::GameObject* container = eng::NewUiObject("Container", c.root->transform());
  eng::RectOf(container)->Stretch();
  panel->Container = container;
  container->SetActive(false);  // it opens when the avatar comes near

  // Shown when the construction waits for the player: a warm halo round the card.
  eng::UiImage* halo = Panel(container->transform(), "HighlightContainer", palette::kYellow, Vec2(kCardWidth + 24.0f, height + 24.0f),
                             Vec2(0.0f, kLift * 0.5f));
  halo->gameObject()->SetActive(false);
  panel->HighlightContainer = halo->gameObject();

  const float bottom = -(height + kLift) * 0.5f;
  eng::UiImage* bubbleBig = eng::CreateImage(container->transform(), "Bubble", palette::kNavy.WithAlpha(0.94f), eng::UiSprites::Circle());
  bubbleBig->raycastTarget = false;
  Place(bubbleBig->gameObject(), Vec2(30.0f, 30.0f), Vec2(0.0f, bottom + 40.0f));
  eng::UiImage* bubbleSmall = eng::CreateImage(container->transform(), "Bubble", palette::kNavy.WithAlpha(0.94f), eng::UiSprites::Circle());
  bubbleSmall->raycastTarget = false;
  Place(bubbleSmall->gameObject(), Vec2(16.0f, 16.0f), Vec2(0.0f, bottom + 12.0f));

  eng::UiImage* card = Panel(container->transform(), "Card", palette::kNavy.WithAlpha(0.94f), Vec2(kCardWidth, height), Vec2(0.0f, kLift * 0.5f));
  c.card = card->transform();
  panel->OverlapRectTransformCheck = eng::RectOf(card->gameObject());
  panel->DontOverlap = true;

  // The header: the level badge and the building's name.
  const float top = height * 0.5f;
  eng::UiImage* badge = eng::CreateImage(c.card, "OrderLevelContainer", palette::kYellow, eng::UiSprites::Circle());
  badge->raycastTarget = false;
  Place(badge->gameObject(), Vec2(72.0f, 72.0f), Vec2(-kCardWidth * 0.5f + 52.0f, top - 48.0f));
  panel->OrderLevel = Label(badge->transform(), "OrderLevel", "1", 40.0f, palette::kNavy, Vec2(72.0f, 72.0f), Vec2(0.0f, 0.0f));
  panel->OrderLevelContainer = badge->gameObject();
  panel->OrderName = Label(c.card, "OrderName", "", 44.0f, palette::kCream, Vec2(kCardWidth - 220.0f, 64.0f),
                           Vec2(0.0f, top - 48.0f));
  return c;
}

// The order row, centred at `y` of the card, with its arrow and experience.
void BuildOrderRow(game::BuildingInfoContextUI* panel, eng::Transform* unlocked, float y) {
  eng::GameObject* parent = eng::NewUiObject("OrderComponentParent", unlocked);
  Place(parent, Vec2(kCardWidth - 40.0f, 150.0f), Vec2(0.0f, y));
  auto* row = parent->AddComponent<game::CentredRow>();
  row->Spacing = kRowSpacing;
  row->MaxExtent = kCardWidth - 30.0f;
  panel->OrderComponentParent = parent;

  eng::GameObject* arrow = eng::NewUiObject("ArrowContainer", parent->transform());
  eng::RectOf(arrow)->SetSizeDelta(Vec2(100.0f, 150.0f));
  Label(arrow->transform(), "Arrow", "\xE2\x86\x92", 72.0f, palette::kYellow, Vec2(100.0f, 100.0f), Vec2(0.0f, 10.0f));
  panel->ArrowContainer = arrow;

  eng::GameObject* xp = eng::NewUiObject("XPUpgradeContainer", parent->transform());
  eng::RectOf(xp)->SetSizeDelta(Vec2(112.0f, 150.0f));
  Picture(xp->transform(), "XPIcon", icons::kXp, Vec2(78.0f, 78.0f), Vec2(0.0f, 22.0f));
  eng::Text* amount = Label(xp->transform(), "XPUpgradeText", "+0", 40.0f, palette::kYellow, Vec2(112.0f, 50.0f), Vec2(0.0f, -48.0f));
  Outlined(amount, 2.5f);
  panel->XPUpgradeText = amount;
  panel->XPUpgradeContainer = xp;

  panel->OrderComponentPrefab = game::TemplateLibrary::Find("order_component");
  panel->ItemComponentPrefab = game::TemplateLibrary::Find("item_component");
}

// The construction: what it is doing, the bar with its countdown, and the one button it offers.
void BuildConstruction(game::BuildingInfoContextUI* panel, eng::Transform* card, float y) {
  eng::GameObject* construction = eng::NewUiObject("ConstructionContainer", card);
  Place(construction, Vec2(kCardWidth, 220.0f), Vec2(0.0f, y));
  panel->ConstructionContainer = construction;
  eng::Transform* t = construction->transform();
  eng::Text* description =
      Label(t, "ConstructionDescriptionText", "", 38.0f, palette::kCream, Vec2(kCardWidth - 60.0f, 50.0f), Vec2(0.0f, 80.0f), false);
  panel->ConstructionDescriptionText = description;

  eng::GameObject* progress = eng::NewUiObject("ConstructionProgressContainer", t);
  Place(progress, Vec2(kCardWidth - 80.0f, 54.0f), Vec2(0.0f, 20.0f));
  panel->ConstructionProgress = Bar(progress->transform(), "ConstructionProgress", Vec2(kCardWidth - 80.0f, 54.0f), Vec2(0.0f, 0.0f),
                                    palette::kTeal, 5.0f);
  eng::Text* timer = Label(progress->transform(), "ConstructionTimerText", "", 36.0f, palette::kCream, Vec2(kCardWidth - 80.0f, 54.0f),
                           Vec2(0.0f, 0.0f));
  Outlined(timer, 2.0f);
  panel->ConstructionTimerText = timer;
  panel->ConstructionProgressContainer = progress;

  eng::GameObject* buttons = eng::NewUiObject("ConstructionButtonContainer", t);
  Place(buttons, Vec2(kCardWidth, 96.0f), Vec2(0.0f, -62.0f));
  panel->ConstructionButtonContainer = buttons;
  eng::Transform* b = buttons->transform();
  eng::Button* complete = CardButton(b, "ConstructionCompleteButton", "UI.Button.CompleteConstruction", palette::kYellow,
                                     Vec2(360.0f, 88.0f), Vec2(0.0f, 0.0f));
  complete->gameObject()->SetActive(false);
  panel->ConstructionCompleteButton = complete;
  eng::Button* free = CardButton(b, "ConstructionSkipButtonFree", "UI.Button.SkipConstructionFree", palette::kOrange,
                                 Vec2(360.0f, 88.0f), Vec2(0.0f, 0.0f), 30.0f);
  eng::Text* left = Label(free->transform(), "FreeSkipsLeft", "", 26.0f, palette::kNavy, Vec2(340.0f, 30.0f), Vec2(0.0f, -27.0f), false);
  panel->ConstructionSkipFreeCountText = left;
  free->gameObject()->SetActive(false);
  panel->ConstructionSkipButtonFree = free;
  eng::Button* video = CardButton(b, "ConstructionSkipButtonRV", "UI.Button.SkipConstructionVideo", palette::kCoral,
                                  Vec2(360.0f, 88.0f), Vec2(0.0f, 0.0f));
  video->gameObject()->SetActive(false);
  panel->ConstructionSkipButtonRV = video;
  construction->SetActive(false);
}

// The order waits for a higher player level.
void BuildLockedNotice(game::BuildingInfoContextUI* panel, eng::Transform* card, float y) {
  eng::GameObject* locked = eng::NewUiObject("OrderLockedContainer", card);
  Place(locked, Vec2(kCardWidth - 40.0f, 90.0f), Vec2(0.0f, y));
  Picture(locked->transform(), "Lock", "icon_lock", Vec2(72.0f, 72.0f), Vec2(-210.0f, 0.0f));
  panel->OrderLockedText = Label(locked->transform(), "OrderLockedText", "", 40.0f, palette::kCream, Vec2(400.0f, 70.0f),
                                 Vec2(40.0f, 0.0f), false);
  panel->OrderLockedContainer = locked;
  locked->SetActive(false);
}

eng::GameObject* BuildBuildingInfo(eng::Transform* parent) {
  game::BuildingInfoContextUI* panel = nullptr;
  Card c = BuildCard(parent, "BuildingInfo", kCardHeight, panel);
  eng::GameObject* unlocked = eng::NewUiObject("UnlockedContainer", c.card);
  eng::RectOf(unlocked)->Stretch();
  panel->UnlockedContainer = unlocked;
  BuildOrderRow(panel, unlocked->transform(), -26.0f);
  panel->ActivationBar = Bar(c.card, "ActivationBar", Vec2(kCardWidth - 100.0f, 18.0f), Vec2(0.0f, -kCardHeight * 0.5f + 22.0f),
                             palette::kYellow, 3.0f);
  panel->ActivationBar->gameObject()->SetActive(false);
  BuildLockedNotice(panel, c.card, -30.0f);
  BuildConstruction(panel, c.card, -40.0f);
  return c.root;
}

eng::GameObject* BuildBuildingInfoHarvest(eng::Transform* parent) {
  game::BuildingInfoHarvestContextUI* panel = nullptr;
  Card c = BuildCard(parent, "BuildingInfoHarvest", kHarvestCardHeight, panel);
  const float top = kHarvestCardHeight * 0.5f;
  eng::GameObject* unlocked = eng::NewUiObject("UnlockedContainer", c.card);
  eng::RectOf(unlocked)->Stretch();
  panel->UnlockedContainer = unlocked;
  BuildOrderRow(panel, unlocked->transform(), top - 170.0f);
  panel->ActivationBar = Bar(c.card, "ActivationBar", Vec2(kCardWidth - 100.0f, 18.0f), Vec2(0.0f, top - 258.0f),
                             palette::kYellow, 3.0f);
  panel->ActivationBar->gameObject()->SetActive(false);

  eng::GameObject* slots = eng::NewUiObject("WorkerSlotContainer", unlocked->transform());
  Place(slots, Vec2(kCardWidth - 40.0f, 112.0f), Vec2(0.0f, -top + 86.0f));
  auto* slotRow = slots->AddComponent<game::CentredRow>();
  slotRow->Spacing = 124.0f;
  slotRow->MaxExtent = kCardWidth - 40.0f;
  panel->WorkerSlotContainer = slots;
  panel->WorkerSlotControllerPrefab = game::TemplateLibrary::Find("worker_slot");

  eng::Text* expanded = Label(c.card, "ExpandedNoWorkerAssignedContainer", "", 28.0f, palette::kOrange, Vec2(kCardWidth - 60.0f, 36.0f),
                              Vec2(0.0f, -top + 20.0f), false);
  Localized(expanded, "UI.Label.NoWorkers");
  panel->ExpandedNoWorkerAssignedContainer = expanded->gameObject();
  expanded->gameObject()->SetActive(false);

  BuildLockedNotice(panel, c.card, top - 170.0f);
  BuildConstruction(panel, c.card, top - 200.0f);

  // The small notice that follows the building while its panel is closed: nobody works here yet.
  eng::UiImage* idle = eng::CreateImage(c.root->transform(), "IdleNoWorkerAssignedContainer", palette::kCoral, eng::UiSprites::Circle());
  idle->raycastTarget = false;
  eng::RectTransform* idleRect = eng::RectOf(idle->gameObject());
  idleRect->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  Place(idle->gameObject(), Vec2(84.0f, 84.0f), Vec2(0.0f, 60.0f));
  Picture(idle->transform(), "Worker", "icon_worker_lumberjack", Vec2(60.0f, 60.0f), Vec2(0.0f, 0.0f));
  eng::Text* bang = Label(idle->transform(), "Alert", "!", 44.0f, palette::kCream, Vec2(40.0f, 50.0f), Vec2(32.0f, 30.0f));
  Outlined(bang, 2.5f);
  panel->IdleNoWorkerAssignedContainer = idle->gameObject();
  idle->gameObject()->SetActive(false);
  return c.root;
}

const bool registered = game::TemplateLibrary::Register({"order_component", &BuildOrderComponent}) &&
                        game::TemplateLibrary::Register({"item_component", &BuildItemComponent}) &&
                        game::TemplateLibrary::Register({"worker_slot", &BuildWorkerSlot}) &&
                        game::TemplateLibrary::Register({"building_info", &BuildBuildingInfo}) &&
                        game::TemplateLibrary::Register({"building_info_harvest", &BuildBuildingInfoHarvest});

}  // namespace
}  // namespace content
