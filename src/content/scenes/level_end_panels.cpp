#include "content/scenes/level_end_panels.h"

#include <string>

#include "content/icons/game_icons.h"
#include "content/icons/stat_icons.h"
#include "content/scenes/level_hud.h"
#include "content/scenes/scene_kit.h"
#include "content/ui/art.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "game/combat/skill_choice_check.h"
#include "game/combat/skill_choice_component.h"
#include "game/combat/skill_choice_panel.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/template_library.h"
#include "game/menus/chapter_counter.h"
#include "game/menus/defeat_screen_panel.h"
#include "game/menus/level_overlays.h"
#include "game/menus/reward_components.h"
#include "game/menus/victory_screen_panel.h"
#include "game/presentation/audio_components.h"
#include "game/presentation/centred_row.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

// At alpha 0.86 the cover is not opaque, so what lies behind a dimmed panel still shows faintly.
constexpr Color kDim = palette::kNight.WithAlpha(0.86f);
constexpr Color kDot = palette::kCoral;
// The victory card's chapter strip is sized from this too: 940 less 80 gives 860, so widening the
// card widens the strip with it.
constexpr float kCardWidth = 940.0f;  // the victory and defeat card

// Sets size and position only. Anchors and pivot stay as they were created, so an element that
// needs others, such as the notification dot in its corner, has to set them itself.
eng::RectTransform* Place(eng::GameObject* go, Vec2 size, Vec2 position) {
  eng::RectTransform* rect = eng::RectOf(go);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// The English text does double duty: it is the initial text and also the key passed to Localize.
// Rewording a label here therefore changes its key as well, and the localization entry has to
// follow.
eng::Text* Label(eng::Transform* parent, const std::string& name, const std::string& english, float size, Color color,
                 Vec2 box, Vec2 position, bool bold = false) {
  eng::Text* text = eng::CreateText(parent, name, english, size, color);
  // Labels lie over buttons and covers, so they must not catch touches meant for what is under
  // them.
  text->raycastTarget = false;
  if (bold) text->fontStyle = eng::FontStyle::Bold;
  Place(text->gameObject(), box, position);
  Localize(text, english);
  return text;
}

// The size is a box to fit inside, not the final shape, because the aspect ratio is preserved. The
// sprite may be null when the image is to be filled in later, as the card reward does with its
// glyph.
eng::UiImage* Picture(eng::Transform* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite, Vec2 size,
                      Vec2 position, Color tint = Color::White()) {
  eng::UiImage* image = eng::CreateImage(parent, name, tint, std::move(sprite));
  image->raycastTarget = false;
  image->preserveAspect = true;
  Place(image->gameObject(), size, position);
  return image;
}

// A big rounded button with a bold label and the button sounds.
eng::Button* BigButton(eng::Transform* parent, const std::string& name, const std::string& english, Color color,
                       Color labelColor, Vec2 size, Vec2 position) {
  // The English label is the button's localization key too, as in Label.
  eng::Button* button = eng::CreateButton(parent, name, english, color);
  Place(button->gameObject(), size, position);
  if (eng::Text* label = button->gameObject()->GetComponentInChildren<eng::Text>(true)) {
    // The label scales with the button's height: 170 gives a font size of 61.2, and 150 gives 54.
    // A button without a text child skips this step.
    label->fontSize = size.y * 0.36f;
    label->color = labelColor;
  }
  LocalizeButton(button, english);
  button->gameObject()->AddComponent<game::ButtonAudio>()->button = button;
  return button;
}

// A red notification dot on the top-right corner of `parent`.
eng::GameObject* NotificationDot(eng::Transform* parent) {
  eng::UiImage* dot = eng::CreateImage(parent, "Notification", kDot, eng::UiSprites::Circle());
  dot->raycastTarget = false;
  eng::RectTransform* rect = eng::RectOf(dot->gameObject());
  // Both anchors sit on the parent's top-right corner, so the dot stays there whatever the
  // parent's size; the offset of -14 on each axis then pulls it inwards.
  rect->SetAnchors(Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f));
  rect->SetSizeDelta(Vec2(56.0f, 56.0f));
  rect->SetAnchoredPosition(Vec2(-14.0f, -14.0f));
  // The ring is a child of the dot, so switching off the returned object hides both.
  eng::UiImage* ring = eng::CreateImage(dot->transform(), "Ring", palette::kCream, eng::UiSprites::Circle());
  ring->raycastTarget = false;
  Place(ring->gameObject(), Vec2(22.0f, 22.0f), Vec2(0.0f, 0.0f));
  return dot->gameObject();
}

// The root of a full-screen panel: it covers the canvas; its Container holds what shows.
struct PanelFrame {
  // The panel component goes on the root and is given the container, so hiding the container does
  // not deactivate the object the component lives on.
  eng::GameObject* root;
  eng::GameObject* container;
};

// Callers add their content to the container after this returns, so the dim cover is its first
// child and everything else is drawn over it. Being inside the container, the cover also comes and
// goes with it.
PanelFrame FullScreenPanel(eng::Transform* canvas, const std::string& name, bool dimmed) {
  eng::GameObject* root = eng::NewUiObject(name, canvas);
  eng::RectOf(root)->Stretch();
  eng::GameObject* container = eng::NewUiObject("Container", root->transform());
  eng::RectOf(container)->Stretch();
  if (dimmed) {
    // Takes every touch while the panel shows: nothing behind it can be pressed.
    eng::UiImage* dim = eng::CreateImage(container->transform(), "Dim", kDim);
    eng::RectOf(dim->gameObject())->Stretch();
  }
  return {root, container};
}

// ---- rewards ----

eng::GameObject* BuildCoinReward(eng::Transform* parent) {
  // Both reward tiles share the size 205 by 240, so they can be mixed in one row: at the row's
  // spacing of 225 they stand 20 apart.
  eng::GameObject* root = eng::NewUiObject("CoinReward", parent);
  eng::RectOf(root)->SetSizeDelta(Vec2(205.0f, 240.0f));
  auto* reward = root->AddComponent<game::ScRewardComponent>();
  eng::UiImage* tile = eng::CreatePanel(root->transform(), "Container", palette::kNavy);
  tile->raycastTarget = false;
  eng::RectOf(tile->gameObject())->Stretch();
  reward->Container = tile->gameObject();
  Picture(tile->transform(), "Coin", art::Coin(), Vec2(130.0f, 130.0f), Vec2(0.0f, 36.0f));
  // The amount is a placeholder; the reward component gets the text through AmountText.
  eng::Text* amount = eng::CreateText(tile->transform(), "Amount", "+0", 54.0f, palette::kYellow);
  amount->fontStyle = eng::FontStyle::Bold;
  amount->raycastTarget = false;
  Place(amount->gameObject(), Vec2(210.0f, 70.0f), Vec2(0.0f, -78.0f));
  reward->AmountText = amount;
  return root;
}

// Follows the coin tile's layout, with the glyph on an inner face and a notification dot on the
// tile. The component receives the image, the stack text and the dot, since none of them has its
// real content yet.
eng::GameObject* BuildCardReward(eng::Transform* parent) {
  eng::GameObject* root = eng::NewUiObject("CardReward", parent);
  eng::RectOf(root)->SetSizeDelta(Vec2(205.0f, 240.0f));
  auto* reward = root->AddComponent<game::GlyphRewardComponent>();
  eng::UiImage* tile = eng::CreatePanel(root->transform(), "Container", palette::kTeal);
  tile->raycastTarget = false;
  eng::RectOf(tile->gameObject())->Stretch();
  reward->Container = tile->gameObject();
  eng::UiImage* face = eng::CreatePanel(tile->transform(), "Face", palette::kNavy);
  face->raycastTarget = false;
  Place(face->gameObject(), Vec2(150.0f, 150.0f), Vec2(0.0f, 36.0f));
  // No sprite is known when the template is built, so the image starts empty.
  reward->Image = Picture(face->transform(), "Glyph", nullptr, Vec2(120.0f, 120.0f), Vec2(0.0f, 0.0f));
  eng::Text* stack = eng::CreateText(tile->transform(), "Stack", "+1", 54.0f, palette::kCream);
  stack->fontStyle = eng::FontStyle::Bold;
  stack->raycastTarget = false;
  Place(stack->gameObject(), Vec2(210.0f, 70.0f), Vec2(0.0f, -78.0f));
  reward->Stack = stack;
  reward->Notification = NotificationDot(tile->transform());
  return root;
}

// Runs during static initialization, before a level is built. The names must match the Find calls
// in AddVictory and AddDefeat exactly. Because of the &&, the card template is registered only if
// registering the coin template returned true.
const bool registered = game::TemplateLibrary::Register({"coin_reward", &BuildCoinReward}) &&
                        game::TemplateLibrary::Register({"card_reward", &BuildCardReward});

// ---- skill choice ----

game::SkillChoiceComponent* BuildSkillCard(eng::Transform* parent, int index) {
  constexpr Vec2 kCard(330.0f, 620.0f);
  eng::GameObject* root = eng::NewUiObject("SkillCard" + std::to_string(index), parent);
  Place(root, kCard, Vec2((static_cast<float>(index) - 1.0f) * 350.0f, -20.0f));
  eng::UiImage* backing = eng::CreateImage(root->transform(), "Backing", Color::White(),
                                           icons::StatBacking(game::HeroStat::ShapeDamageMult));
  eng::RectOf(backing->gameObject())->Stretch();
  auto* button = root->AddComponent<eng::Button>();
  button->targetGraphic = backing;
  root->AddComponent<game::ButtonAudio>()->button = button;

  auto* card = root->AddComponent<game::SkillChoiceComponent>();
  card->TakeButton = button;
  card->Backing = backing;
  card->Icon = Picture(root->transform(), "Icon", icons::StatIcon(game::HeroStat::ShapeDamageMult), Vec2(140.0f, 140.0f),
                       Vec2(0.0f, 155.0f));
  card->Title = eng::CreateText(root->transform(), "Title", "", 40.0f, palette::kCream);
  card->Title->fontStyle = eng::FontStyle::Bold;
  card->Title->raycastTarget = false;
  card->Title->minFontSize = 30.0f;
  Place(card->Title->gameObject(), Vec2(310.0f, 60.0f), Vec2(0.0f, 20.0f));
  card->Description = eng::CreateText(root->transform(), "Description", "", 34.0f, palette::kCream);
  card->Description->raycastTarget = false;
  card->Description->minFontSize = 26.0f;  // "+20% Glyphenschaden" and the like
  Place(card->Description->gameObject(), Vec2(280.0f, 130.0f), Vec2(0.0f, -85.0f));
  for (int s = 0; s < level_end::kStarSlots; ++s) {
    const Vec2 at((static_cast<float>(s) - 1.0f) * 70.0f, -235.0f);
    Picture(root->transform(), "StarSocket" + std::to_string(s), icons::Star(false), Vec2(60.0f, 60.0f), at);
    eng::UiImage* star = Picture(root->transform(), "Star" + std::to_string(s), icons::Star(true), Vec2(60.0f, 60.0f), at);
    card->Stars.push_back(star->gameObject());
  }
  return card;
}

// Dimmed, so the battlefield takes no touches while a choice is open. The cards are pushed in
// index order, which makes a card's position in SkillChoiceComponents match its place on screen.
void AddSkillChoice(eng::Transform* canvas) {
  PanelFrame frame = FullScreenPanel(canvas, "SkillChoicePanel", true);
  eng::Transform* c = frame.container->transform();
  Label(c, "Title", "Choose a boost", 84.0f, palette::kYellow, Vec2(1000.0f, 120.0f), Vec2(0.0f, 420.0f), true);
  Label(c, "Subtitle", "It lasts until the level ends", 42.0f, palette::kMuted, Vec2(1000.0f, 70.0f), Vec2(0.0f, 330.0f));
  auto* panel = frame.root->AddComponent<game::SkillChoicePanel>();
  panel->Container = frame.container;
  panel->AnimationTime = 0.3f;
  panel->DisplayDelayTime = 0.0f;
  for (size_t i = 0; i < level_end::kSkillCards; ++i) panel->SkillChoiceComponents.push_back(BuildSkillCard(c, static_cast<int>(i)));
}

// ---- overlays ----

// A ribbon across the middle of the screen; it takes no touches.
void Ribbon(eng::Transform* container, const std::string& english, Color band, Color ink) {
  // Created before the ribbon so that it is drawn beneath; it sits 6 to the right and 10 lower,
  // which gives the drop shadow.
  eng::UiImage* shadow = eng::CreatePanel(container, "Shadow", palette::kNight.WithAlpha(0.5f));
  shadow->raycastTarget = false;
  Place(shadow->gameObject(), Vec2(960.0f, 230.0f), Vec2(6.0f, 120.0f));
  eng::UiImage* ribbon = eng::CreatePanel(container, "Ribbon", band);
  ribbon->raycastTarget = false;
  Place(ribbon->gameObject(), Vec2(960.0f, 230.0f), Vec2(0.0f, 130.0f));
  Label(ribbon->transform(), "Title", english, 96.0f, ink, Vec2(920.0f, 200.0f), Vec2(0.0f, 0.0f), true);
}

// Works for any component with Container, AnimationTime, DisplayDelayTime and OverlayTime fields.
// The panel is not dimmed and its ribbon ignores touches, so play underneath can still be touched
// while the overlay shows.
template <class Overlay>
void AddOverlay(eng::Transform* canvas, const std::string& name, const std::string& english, Color band, Color ink) {
  PanelFrame frame = FullScreenPanel(canvas, name, false);
  Ribbon(frame.container->transform(), english, band, ink);
  auto* overlay = frame.root->AddComponent<Overlay>();
  overlay->Container = frame.container;
  overlay->AnimationTime = 0.25f;
  overlay->DisplayDelayTime = level_end::kOverlayDelay;
  // Must be greater than the display delay; CheckLevelEndPanels reports it otherwise.
  overlay->OverlayTime = level_end::kOverlayTime;
}

// ---- level-end screens ----

// The card the victory and defeat screens share: a dim cover, a tall panel, a title and a line
// under it, and a "Rewards" row.
struct EndScreen {
  // The screen's component is added to this frame's root by the caller, while the transforms below
  // are where the caller hangs its own widgets.
  PanelFrame frame;
  eng::Transform* card;
  eng::Transform* rewards;
  eng::Transform* buttons;  // a column that closes up when a button hides
};

// Builds what the two screens have in common and leaves the component, the reward templates and
// the buttons to the caller. The three transforms start as null and are all set before the return.
EndScreen EndScreenFrame(eng::Transform* canvas, const std::string& name, const std::string& title, Color titleColor,
                         const std::string& subtitle) {
  EndScreen screen{FullScreenPanel(canvas, name, true), nullptr, nullptr, nullptr};
  eng::UiImage* card = eng::CreatePanel(screen.frame.container->transform(), "Card", palette::kSky);
  card->raycastTarget = false;
  Place(card->gameObject(), Vec2(kCardWidth, 1360.0f), Vec2(0.0f, -40.0f));
  screen.card = card->transform();
  // The emblem is centred 600 above the card's middle and is 280 tall, so its top reaches 740,
  // past the card's edge at 680: it is meant to stick out by 60.
  Picture(screen.card, "Emblem", art::WardEmblem(), Vec2(280.0f, 280.0f), Vec2(0.0f, 600.0f));
  Label(screen.card, "Title", title, 104.0f, titleColor, Vec2(900.0f, 130.0f), Vec2(0.0f, 380.0f), true);
  Label(screen.card, "Subtitle", subtitle, 42.0f, palette::kMuted, Vec2(860.0f, 110.0f), Vec2(0.0f, 285.0f));
  Label(screen.card, "RewardsLabel", "Rewards", 40.0f, palette::kSandEdge, Vec2(600.0f, 60.0f), Vec2(0.0f, 210.0f));
  eng::GameObject* row = eng::NewUiObject("Rewards", screen.card);
  Place(row, Vec2(900.0f, 250.0f), Vec2(0.0f, 50.0f));
  auto* layout = row->AddComponent<game::CentredRow>();
  // Four tiles fill the row: their centres span 3 times 225, or 675, and one tile width of 205
  // brings that to 880, inside the 900 allowed.
  layout->Spacing = 225.0f;
  layout->MaxExtent = 900.0f;
  screen.rewards = row->transform();
  eng::GameObject* buttons = eng::NewUiObject("Buttons", screen.card);
  Place(buttons, Vec2(700.0f, 400.0f), Vec2(0.0f, -485.0f));
  auto* column = buttons->AddComponent<game::CentredRow>();
  column->Vertical = true;
  // Distance between button centres. With heights of 170 and 150 it leaves 195 - 85 - 75 = 35
  // between the two buttons.
  column->Spacing = 195.0f;
  screen.buttons = buttons->transform();
  return screen;
}

void AddVictory(eng::Transform* canvas) {
  EndScreen screen = EndScreenFrame(canvas, "VictoryScreen", "Victory!", palette::kYellow, "The glyphs are safe once more.");
  auto* panel = screen.frame.root->AddComponent<game::VictoryScreenPanel>();
  panel->Container = screen.frame.container;
  panel->DisplayDelayTime = level_end::kVictoryDelay;
  panel->PressGuardTime = level_end::kEndScreenPressGuard;
  panel->RewardParent = screen.rewards;
  panel->ScRewardComponentPrefab = game::TemplateLibrary::Find("coin_reward");
  panel->GlyphRewardComponentPrefab = game::TemplateLibrary::Find("card_reward");
  eng::Text* chapter = eng::CreateText(screen.card, "NextLevelIndex", "", 56.0f, palette::kCream);
  chapter->fontStyle = eng::FontStyle::Bold;
  chapter->raycastTarget = false;
  Place(chapter->gameObject(), Vec2(800.0f, 80.0f), Vec2(0.0f, -130.0f));
  panel->NextLevelIndex = chapter;
  // The strip under it steps on to the level just unlocked; its own title would repeat the one above.
  game::ChapterCounter* counter = AddChapterCounter(screen.card, -245.0f, kCardWidth - 80.0f);
  if (eng::Text* own = counter->CurrentLevel.Get()) own->gameObject()->SetActive(false);
  panel->ChapterCounter = counter;
  panel->NextLevelButton = BigButton(screen.buttons, "NextLevelButton", "Next level", palette::kYellow, palette::kNavy,
                                     Vec2(640.0f, 170.0f), Vec2(0.0f, 0.0f));
  eng::Button* menu = BigButton(screen.buttons, "MainMenuButton", "Menu", palette::kDusk, palette::kCream,
                                Vec2(640.0f, 150.0f), Vec2(0.0f, 0.0f));
  panel->MainMenuButton = menu;
  panel->LeaveNotification = NotificationDot(menu->transform());
}

void AddDefeat(eng::Transform* canvas) {
  EndScreen screen = EndScreenFrame(canvas, "DefeatScreen", "Defeat", palette::kCoral, "The hollow ones broke through.");
  auto* panel = screen.frame.root->AddComponent<game::DefeatScreenPanel>();
  panel->Container = screen.frame.container;
  panel->DisplayDelayTime = level_end::kDefeatDelay;
  panel->PressGuardTime = level_end::kEndScreenPressGuard;
  panel->RewardParent = screen.rewards;
  panel->ScRewardComponentPrefab = game::TemplateLibrary::Find("coin_reward");
  panel->RetryButton = BigButton(screen.buttons, "RetryButton", "Retry", palette::kYellow, palette::kNavy,
                                 Vec2(640.0f, 170.0f), Vec2(0.0f, 0.0f));
  eng::Button* leave = BigButton(screen.buttons, "LeaveButton", "Menu", palette::kDusk, palette::kCream,
                                 Vec2(640.0f, 150.0f), Vec2(0.0f, 0.0f));
  panel->LeaveButton = leave;
  panel->LeaveNotification = NotificationDot(leave->transform());
}

}  // namespace

// The panels become siblings under the canvas in this order, so a later one is drawn over an
// earlier one: the end screens lie above the skill choice, and that above the overlays.
void AddLevelEndPanels(eng::Transform* canvas) {
  AddOverlay<game::WaveCompleteOverlay>(canvas, "WaveCompleteOverlay", "Wave cleared!", palette::kTeal, palette::kCream);
  AddOverlay<game::LevelCompleteOverlay>(canvas, "LevelCompleteOverlay", "Level complete!", palette::kYellow,
                                         palette::kNavy);
  AddSkillChoice(canvas);
  AddDefeat(canvas);
  AddVictory(canvas);
}

// Adds problems to the report and carries on, so one run can list several. For the card rule, take
// UnlockGlyphUpgradeAt as 3: levels 0 and 1 are reported if they pay cards, while level 2 passes
// because 2 + 1 is not below 3. A level that pays no cards is never reported by it.
void CheckLevelEndPanels(game::DataCheckReport& report) {
  // Equal times count as a problem too, since the overlay time has to be strictly greater.
  if (!(level_end::kOverlayTime > level_end::kOverlayDelay))
    report.problems.push_back("Level-end overlays: OverlayTime must be above DisplayDelayTime, or they never close");
  const game::GameConfig* config = game::ConfigLibrary::Instance().gameConfig.get();
  // The timing check above needs no config and has already run; the remaining checks compare
  // against it and are skipped when none is loaded.
  if (!config) return;
  game::DataLoader data(game::DataLoader::CheckEveryTable{}, "");
  // Passes the same card count that AddSkillChoice builds, so the check and the panel cannot drift
  // apart.
  game::CheckSkillChoice(*config, data.TechDataList, level_end::kSkillCards, report);
  // Cards won before the glyph screen opens would light an upgrade hint the menu cannot answer.
  for (const auto& [index, level] : data.LevelData)
    if (level.GlyphRewardAmount > 0 && index + 1 < config->UnlockGlyphUpgradeAt)
      report.problems.push_back("Data/Game_Data/LEVELS, level " + std::to_string(index) +
                                ": pays glyph cards before the win that opens the glyph screen (UnlockGlyphUpgradeAt " +
                                std::to_string(config->UnlockGlyphUpgradeAt) + ")");
}

}  // namespace content
