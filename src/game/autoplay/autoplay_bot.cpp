#include "game/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_controller.h"
#include "game/combat/skill_choice_component.h"
#include "game/combat/skill_choice_panel.h"
#include "game/combat/unit_controller.h"
#include "game/core/gdpr_panel.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"
#include "game/economy/building_controller.h"
#include "game/glyphs/glyph_reader.h"
#include "game/menus/defeat_screen_panel.h"
#include "game/menus/nav_bar.h"
#include "game/world/player_controller.h"
#include "game/menus/skill_card_panel.h"
#include "game/menus/symbol_card_component.h"
#include "game/menus/tech_tree_component.h"
#include "game/menus/tech_tree_panel.h"
#include "game/menus/victory_screen_panel.h"
#include "game/presentation/dialog_panel_controller.h"

namespace game {

namespace {

// How often an idle bot looks at the screen again, seconds: about a person's glance.
constexpr double kLookInterval = 0.1;
// The island: how long the bot stays before it may take a combat break, and how long it must
// have had nothing to do but wait.
constexpr double kIslandStayBeforeBreak = 30.0;
constexpr double kIdleBeforeBreak = 25.0;
// With nothing known on screen (an intro slide, a story page), a tap after this long.
constexpr double kIdleTapDelay = 1.5;
// Looks at a shop button that cannot be pressed before the bot gives that shop up for the visit.
constexpr int kMenuPatience = 40;
// Drags of the tech tree toward one entry out of view before the bot gives that entry up.
constexpr int kMaxTechScrolls = 12;
// Samples (frames) of one scrolling drag, and how much of the view it moves the content.
constexpr int kScrollSamples = 16;
constexpr float kScrollReach = 0.45f;

template <class Panel>
Panel* OpenPanel() {
  Panel* panel = Panel::Instance();
  return panel && panel->IsOpen() ? panel : nullptr;
}

// The menu's screens are built hidden, so they are looked up rather than waited for at Awake.
template <class Panel>
Panel* ShownPanel() {
  Panel* panel = Panel::Instance();
  return panel && panel->IsOpen() ? panel : nullptr;
}

// Shown and taking presses: a screen that has just appeared ignores them for a moment.
bool Shown(const eng::Button* button) {
  return button && button->gameObject()->activeInHierarchy() && button->IsInteractable() &&
         !eng::CanvasGroup::PressesGuardedAt(button->gameObject());
}

}  // namespace

AutoplayBot::AutoplayBot(AutoplayOptions options)
    : options_(std::move(options)),
      rng_(options_.seed),
      hand_(options_.seed * 0x9E3779B97F4A7C15ull + 1),
      basePlayer_(options_.profile, options_.seed) {
  lastWallet_ = PlayerData::scWallet();
  progress_.onMilestone = [this](const BaseWorldProgress::Milestone& m) {
    if (onBaseWorldMilestone) onBaseWorldMilestone(m);
  };
}

AutoplayBot::~AutoplayBot() = default;

double AutoplayBot::Now() const { return eng::Time::unscaledTime; }

bool AutoplayBot::BaseWorldGoalReached() const {
  return options_.baseWorldLevel >= 0 && progress_.PlayerLevel() >= options_.baseWorldLevel;
}

bool AutoplayBot::Finished() const {
  if (options_.playsBaseWorld) return BaseWorldGoalReached();
  if (!baseWorldGoals_.empty() && !baseWorldDone_ && options_.levelsToPlay == 0) return false;
  return options_.levelsToPlay >= 0 && static_cast<int32_t>(results_.size()) >= options_.levelsToPlay;
}

void AutoplayBot::Tick() {
  CountCoins();
  TrackLevel();
  ListenToReader();
  if (gestureNext_ < gesture_.size()) {
    PlayGesture();
    return;
  }
  if (options_.playsBaseWorld && PlayerController::Instance()) {
    PlayBaseWorld();
    if (!DialogPanelController::IsShowing() && !DecidingPanel()) return;
  } else if (lastTick_ >= 0.0) {
    lastTick_ = -1.0;
  }
  // The walk holds a finger on the screen frame after frame.
  if (inBaseWorld_ && !tour_.Done() && !DialogPanelController::IsShowing()) {
    if (!tour_.Tick(Now())) return;
  }
  if (Finished() || Now() < waitUntil_ || Now() < nextLook_) return;
  if (!Decide()) nextLook_ = Now() + kLookInterval;
}

void AutoplayBot::CountCoins() {
  const int64_t wallet = PlayerData::scWallet();
  if (wallet > lastWallet_) earned_ += wallet - lastWallet_;
  if (wallet < lastWallet_) spent_ += lastWallet_ - wallet;
  lastWallet_ = wallet;
}

void AutoplayBot::PlayGesture() {
  const eng::Vec2 p = gesture_[gestureNext_];
  const bool first = gestureNext_ == 0;
  const bool last = gestureNext_ + 1 == gesture_.size();
  eng::Input::QueueTouch(0, first ? eng::TouchPhase::Began : last ? eng::TouchPhase::Ended : eng::TouchPhase::Moved,
                         p);
  ++gestureNext_;
  if (last) {
    gesture_.clear();
    gestureNext_ = 0;
  }
}

void AutoplayBot::Tap(eng::Vec2 p) {
  gesture_.assign({p, p});
  gestureNext_ = 0;
  PlayGesture();
}

bool AutoplayBot::Press(eng::Button* button) {
  if (!Shown(button)) return false;
  const eng::RectTransform* rect = eng::RectOf(button);
  eng::EventSystem* events = eng::EventSystem::current();
  if (!rect || !events || !events->isActiveAndEnabled()) return false;
  const eng::Vec2 centre = rect->screenRect().center();
  // Only what a finger would reach: the button (or a part of it) must be on top at its centre,
  // not still sliding in under a cover or hidden behind another panel.
  static thread_local std::vector<eng::RaycastResult> hits;
  hits.clear();
  events->RaycastAll(centre, hits);
  if (hits.empty() || !hits.front().gameObject->transform()->IsChildOf(button->transform())) return false;
  Tap(centre);
  return true;
}

bool AutoplayBot::ScrollToward(const eng::Button& target) {
  eng::ScrollRect* scroll = target.gameObject()->GetComponentInParent<eng::ScrollRect>();
  const eng::RectTransform* targetRect = eng::RectOf(&target);
  if (!scroll || !targetRect) return false;
  const eng::RectTransform* view = scroll->viewport ? scroll->viewport.Get() : eng::RectOf(scroll);
  if (!view) return false;
  const eng::Rect v = view->screenRect();
  const eng::Vec2 at = targetRect->screenRect().center();
  // The finger moves the content with it: to bring up an entry below the view, drag upward
  // (screen y points up). The drag stays inside the view and stops short of its edges.
  eng::Vec2 move(0.0f);
  if (scroll->vertical && (at.y < v.yMin() || at.y > v.yMax()))
    move.y = (at.y < v.yMin() ? 1.0f : -1.0f) * std::min(kScrollReach * v.height, std::abs(at.y - v.center().y));
  if (scroll->horizontal && (at.x < v.xMin() || at.x > v.xMax()))
    move.x = (at.x < v.xMin() ? 1.0f : -1.0f) * std::min(kScrollReach * v.width, std::abs(at.x - v.center().x));
  if (move.x == 0.0f && move.y == 0.0f) return false;  // in view yet not pressable: covered
  const eng::Vec2 from = v.center() - move * 0.5f;
  gesture_.clear();
  for (int i = 0; i <= kScrollSamples; ++i)
    gesture_.push_back(from + move * (static_cast<float>(i) / kScrollSamples));
  // Held still at the end, so the content stops where the finger lets go instead of flying on.
  gesture_.push_back(gesture_.back());
  gesture_.push_back(gesture_.back());
  gestureNext_ = 0;
  PlayGesture();
  return true;
}

double AutoplayBot::Reaction() {
  const BotProfile& p = options_.profile;
  // Sum of three uniforms: a cheap bell curve with the mean and about the spread asked for.
  const float bell = (rng_.Value() + rng_.Value() + rng_.Value() - 1.5f) * 2.0f;
  return std::max(p.reactionMin, p.reactionMean + bell * p.reactionSpread);
}

const PlayerChoices* AutoplayBot::DecidingPanel() {
  const PlayerChoices* deciding = nullptr;
  for (const PlayerChoices* panel : eng::Live<PlayerChoices>(eng::Liveness::Awake))
    if (panel->OffersChoices() && (!deciding || panel->ChoiceImportance() > deciding->ChoiceImportance()))
      deciding = panel;
  return deciding;
}

bool AutoplayBot::LeavingCombat() const {
  const GameConfig* config = GameConfig::Instance();
  return options_.playsBaseWorld && combatLevelsLeft_ <= 0 && !BaseWorldGoalReached() && config &&
         SceneCache::Instance().GetCurrentLevelIndex() >= config->UnlockBaseWorldAt;
}

bool AutoplayBot::OnlyWaitingOnTheIsland(double now) const {
  // Some time on the island first, then long enough with nothing but strolls, while an upgrade
  // runs (the wait a player fills with a few levels of the other mode).
  if (options_.combatBreakLevels <= 0 || now - baseEnteredAt_ < kIslandStayBeforeBreak ||
      basePlayer_.IdleSeconds(now) < kIdleBeforeBreak)
    return false;
  for (const BuildingController* building : eng::Live<BuildingController>())
    if (building->isUpgradeOngoing()) return true;
  return false;
}

void AutoplayBot::PlayBaseWorld() {
  const double now = Now();
  if (lastTick_ >= 0.0) {
    baseSeconds_ += now - lastTick_;
  } else {
    baseEnteredAt_ = now;
    basePlayer_.Restart(now);
  }
  lastTick_ = now;
  progress_.Watch(now, baseSeconds_);
  if (Finished()) {
    basePlayer_.Halt();
    return;
  }
  // A dialog or another panel takes the finger first (Decide answers it).
  if (DialogPanelController::IsShowing() || DecidingPanel()) {
    basePlayer_.Halt();
    return;
  }
  if (OnlyWaitingOnTheIsland(now)) {
    basePlayer_.Halt();
    eng::GameObject* home = eng::FindGameObject("MenuButton");
    if (home && Press(home->GetComponent<eng::Button>())) {
      combatLevelsLeft_ = options_.combatBreakLevels;
      WaitFor(options_.profile.pressDelay + 1.0);
    }
    return;
  }
  if (eng::Button* button = basePlayer_.Tick(now)) {
    basePlayer_.Halt();
    if (Press(button)) WaitFor(options_.profile.pressDelay);
  }
}

bool AutoplayBot::DecideOnPanels() {
  const PlayerChoices* deciding = DecidingPanel();
  if (!deciding) return false;
  choices_.clear();
  deciding->AppendChoices(choices_);
  const double press = options_.profile.pressDelay;
  // One of equal offers: any a finger can press, at random.
  takes_.clear();
  for (const PlayerChoice& c : choices_)
    if (c.kind == PlayerChoice::Kind::Take && Shown(c.button)) takes_.push_back(&c);
  if (!takes_.empty()) {
    const PlayerChoice& c = *takes_[static_cast<size_t>(rng_.Range(0, static_cast<int>(takes_.size())))];
    if (Press(c.button)) WaitFor(press + c.settle);
    return true;
  }
  // A shopper goes for an upgrade the panel points at, and waits until it can press it.
  if (options_.buysUpgrades)
    for (const PlayerChoice& c : choices_)
      if (c.kind == PlayerChoice::Kind::Upgrade) {
        if (Press(c.button)) WaitFor(press + c.settle);
        return true;
      }
  // Otherwise the first way on that a finger can press: back to the menu first when the bot is
  // done with this mode for now, else on (the menu only when nothing else can be pressed).
  const bool leaving = LeavingCombat();
  for (int pass = 0; pass < 2; ++pass) {
    const bool leavesFirst = (pass == 0) == leaving;
    for (const PlayerChoice& c : choices_) {
      const bool leaves = c.kind == PlayerChoice::Kind::Leave;
      if ((c.kind != PlayerChoice::Kind::Continue && !leaves) || leaves != leavesFirst) continue;
      // On the way out, the way out it is: wait for it rather than press on.
      if (c.button && !Press(c.button)) {
        if (leaves && leaving && Shown(c.button)) return true;
        continue;
      }
      if (!c.button) Tap(eng::Vec2(eng::Screen::width * c.tapAt.x, eng::Screen::height * c.tapAt.y));
      WaitFor(press + c.settle);
      return true;
    }
  }
  return true;  // the panel is up with nothing to press yet: wait for it
}

bool AutoplayBot::Decide() {
  const double press = options_.profile.pressDelay;
  if (DecideOnPanels()) return true;
  if (LevelController* level = LevelController::Instance()) return DecideInLevel(*level);
  if (NavBar* nav = eng::FindObjectOfType<NavBar>()) return DecideInMenu(*nav);
  if (PlayerController::Instance()) return DecideInBaseWorld();
  if (SceneCache::Instance().IsAnyPanelOpen()) return false;  // a panel of its own is animating
  if (eng::GameObject* play = eng::FindGameObject("PlayButton")) {
    if (Press(play->GetComponent<eng::Button>())) WaitFor(press + 1.0);
    return true;
  }
  // Somewhere with nothing the bot knows, such as an intro slide: a tap moves it on.
  WaitFor(kIdleTapDelay);
  Tap(eng::Vec2(eng::Screen::width * 0.5f, eng::Screen::height * 0.5f));
  return true;
}

bool AutoplayBot::DecideInMenu(NavBar& nav) {
  if (menu_.Get() != &nav) {
    menu_ = &nav;
    techDone_ = cardsDone_ = false;
    menuMisses_ = 0;
  }
  const double press = options_.profile.pressDelay;
  if (TechTreePanel* tech = ShownPanel<TechTreePanel>()) {
    // The cheapest entry on offer that the wallet covers; the tree closes when there is none.
    eng::Button* cheapest = nullptr;
    int64_t cost = std::numeric_limits<int64_t>::max();
    for (const auto& node : tech->Components)
      if (node && node->IsAvailable() && node->GetCost() < cost && PlayerData::HasSC(node->GetCost()) &&
          Shown(node->PurchaseButton.Get())) {
        cost = node->GetCost();
        cheapest = node->PurchaseButton.Get();
      }
    if (cheapest && Press(cheapest)) {
      techScrolls_ = 0;
      WaitFor(press);
      return true;
    }
    // Out of view: the tree is scrolled toward it with a finger, as a person would, a few times
    // at most before the bot gives the entry up.
    if (cheapest && techScrolls_ < kMaxTechScrolls && ScrollToward(*cheapest)) {
      ++techScrolls_;
      WaitFor(press);
      return true;
    }
    techScrolls_ = 0;
    if (!Press(tech->CloseButton.Get())) return false;
    techDone_ = true;
    WaitFor(press);
    return true;
  }
  if (SkillCardPanel* cards = ShownPanel<SkillCardPanel>()) {
    for (const auto& card : cards->SymbolCardComponents)
      if (card && card->UpgradeState && card->UpgradeState->activeInHierarchy() && card->CanAfforNotif &&
          card->CanAfforNotif->activeInHierarchy() && Press(card->UpgradeButton.Get())) {
        WaitFor(press);
        return true;
      }
    if (!Press(cards->CloseButton.Get())) return false;
    cardsDone_ = true;
    WaitFor(press);
    return true;
  }
  // The bar's dots say a shop has something the player can buy. A button still under the
  // arrival fade is tried again at the next look, for a few seconds.
  auto waiting = [](const eng::Ref<eng::GameObject>& dot) { return dot && dot->activeInHierarchy(); };
  auto open = [&](eng::Button* button, bool& done) {
    if (Press(button)) {
      WaitFor(press);
      menuMisses_ = 0;
      return true;
    }
    if (++menuMisses_ > kMenuPatience) {
      done = true;
      menuMisses_ = 0;
    }
    return false;
  };
  const bool toBaseWorld = (!baseWorldGoals_.empty() && !baseWorldDone_) ||
                           (options_.playsBaseWorld && !BaseWorldGoalReached() && combatLevelsLeft_ <= 0);
  if (toBaseWorld && Shown(nav.BaseWorldButton.Get())) {
    if (!Press(nav.BaseWorldButton.Get())) return false;
    WaitFor(press + 1.0);
    return true;
  }
  if (options_.buysUpgrades && !techDone_ && waiting(nav.HeroTechTreeNotif)) return open(nav.HeroTechTreeButton.Get(), techDone_);
  if (options_.buysUpgrades && !cardsDone_ && waiting(nav.GlyphUpgradeNotif)) return open(nav.GlyphUpgradeButton.Get(), cardsDone_);
  if (!Press(nav.PlayButton.Get())) return false;
  WaitFor(press + 1.0);
  return true;
}

bool AutoplayBot::DecideInBaseWorld() {
  if (options_.playsBaseWorld) return false;  // PlayBaseWorld plays it, frame by frame
  if (!inBaseWorld_) {
    inBaseWorld_ = true;
    tour_ = BaseWorldTour(baseWorldGoals_);
  }
  if (!tour_.Done()) return true;
  // Home again by the island's menu button.
  eng::GameObject* home = eng::FindGameObject("MenuButton");
  if (!home || !Press(home->GetComponent<eng::Button>())) return false;
  baseWorldDone_ = true;
  if (onBaseWorldVisit) onBaseWorldVisit(tour_.Goals());
  WaitFor(options_.profile.pressDelay + 1.0);
  return true;
}

bool AutoplayBot::DecideInLevel(LevelController& level) {
  if (!options_.draws || level.IsLevelComplete() || outcomeKnown_ || SceneCache::Instance().IsAnyPanelOpen()) {
    aimReadyAt_ = -1.0;
    return false;
  }
  if (eng::Live<GlyphShieldController>().empty()) {
    aimReadyAt_ = -1.0;
    return false;
  }
  // A target has come into view: the player needs a moment to read it.
  if (aimReadyAt_ < 0.0) aimReadyAt_ = Now() + Reaction();
  if (Now() < aimReadyAt_) return false;
  aimReadyAt_ = -1.0;
  return DrawAtNearestUnit();
}

bool AutoplayBot::DrawAtNearestUnit() {
  HeroController* hero = HeroController::Instance();
  const eng::Vec3 heroAt = hero ? hero->transform()->position() : eng::Vec3(0.0f);
  const GlyphShieldController* target = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const GlyphShieldController* shield : eng::Live<GlyphShieldController>()) {
    const UnitController* unit = shield->unitController.Get();
    if (!unit || !shield->glyphConfig) continue;
    const eng::Vec3 d = unit->transform()->position() - heroAt;
    const float distance = d.x * d.x + d.z * d.z;
    if (distance < best) {
      best = distance;
      target = shield;
    }
  }
  GlyphReader* reader = GlyphReader::Instance();
  const eng::RectTransform* area = reader ? eng::RectOf(reader) : nullptr;
  if (!target || !area) return false;

  const BotProfile& profile = options_.profile;
  const GlyphConfig* glyph = target->glyphConfig;
  ++current_.strokes;
  if (rng_.Value() < profile.wrongChance) {
    // A mix-up: another glyph of this wave.
    const std::vector<std::string>& ids = LevelController::Instance()->CurrentWaveData().GlyphIds;
    if (ids.size() > 1) {
      const std::string& id = ids[static_cast<size_t>(rng_.Range(0, static_cast<int>(ids.size())))];
      if (const GlyphConfig* other = GlyphReader::GetGlyph(id); other && other != glyph) {
        glyph = other;
        ++current_.wrongStrokes;
      }
    }
  }
  const bool sloppy = rng_.Value() < profile.sloppyChance;
  pending_.glyph = glyph->Id;
  pending_.minConfidence = glyph->MinConfidence;
  pending_.maxConfidence = glyph->MaxConfidence;
  pending_.swipe = glyph->IsSwipe();
  pending_.mixUp = glyph != target->glyphConfig;
  pending_.sloppy = sloppy;
  strokePending_ = true;
  const StrokeProfile stroke = sloppy ? Scaled(profile.stroke, profile.sloppyScale) : profile.stroke;

  // Drawn somewhere in the middle of the drawing area, a little off centre each time.
  const eng::Rect r = area->screenRect();
  const float size = std::min({profile.sizeOfWidth * static_cast<float>(eng::Screen::width), r.width * 0.8f,
                               r.height * 0.8f});
  const eng::Vec2 centre(r.center().x + rng_.Range(-0.1f, 0.1f) * r.width,
                         r.center().y + rng_.Range(-0.1f, 0.1f) * r.height);
  // Most people draw a glyph as the tutorial shows it; a few start from the other end.
  const bool reversed = rng_.Value() < 0.15f;
  hand_.Draw(glyph->Id, glyph->Points, stroke, centre, size, reversed, gesture_);
  if (gesture_.size() < 2) gesture_.push_back(gesture_.empty() ? centre : gesture_.back());
  for (eng::Vec2& p : gesture_) {
    p.x = std::clamp(p.x, r.xMin() + 1.0f, r.xMax() - 1.0f);
    p.y = std::clamp(p.y, r.yMin() + 1.0f, r.yMax() - 1.0f);
  }
  gestureNext_ = 0;
  PlayGesture();
  return true;
}

void AutoplayBot::ListenToReader() {
  GlyphReader* reader = GlyphReader::Instance();
  if (!reader || reader == reader_.Get()) return;
  reader_ = reader;
  strokePending_ = false;
  // Bound to the reader: the listeners go with its scene.
  reader->OnGlyphTriggered.Add(reader, [this](const std::string& id, float score) {
    StrokeRead(id == pending_.glyph ? BotStroke::Read::Own : BotStroke::Read::Other, score);
  });
  reader->OnGlyphFailed.Add(reader, [this] { StrokeRead(BotStroke::Read::Nothing, 0.0f); });
}

void AutoplayBot::StrokeRead(BotStroke::Read read, float score) {
  // Taps on cards and buttons reach the reader too; only a drawn stroke is answered here.
  if (!strokePending_ || gestureNext_ != 0 || !gesture_.empty()) return;
  strokePending_ = false;
  if (read == BotStroke::Read::Nothing) {
    // With its glyph no longer on screen (the unit fell while the finger moved) the reader had
    // nothing to match: that says nothing about the stroke.
    bool shown = false;
    for (const GlyphShieldController* shield : eng::Live<GlyphShieldController>())
      shown = shown || (shield->glyphConfig && shield->glyphConfig->Id == pending_.glyph);
    if (!shown) read = BotStroke::Read::TargetGone;
  }
  pending_.read = read;
  pending_.score = score;
  if (inLevel_) current_.strokeLog.push_back(pending_);
}

void AutoplayBot::TrackLevel() {
  LevelController* level = LevelController::Instance();
  if (level != level_.Get() || (inLevel_ && !level_.Get())) {
    if (inLevel_) FinishLevel();
    level_ = level;
    if (level) {
      inLevel_ = true;
      outcomeKnown_ = false;
      levelStart_ = eng::Time::time;
      current_ = BotLevelResult{};
      current_.level = SceneCache::Instance().PlayLevelIndex;
      current_.coinsSpent = spent_;
      earned_ = 0;
      spent_ = 0;
      aimReadyAt_ = -1.0;
      gesture_.clear();
      gestureNext_ = 0;
      strokePending_ = false;
      // Raised by the level itself; the listeners end with it.
      level->onLevelComplete.Add(level, [this] { Outcome(true); });
      level->onLevelFail.Add(level, [this] { Outcome(false); });
    }
  }
}

void AutoplayBot::Outcome(bool won) {
  if (outcomeKnown_) return;
  outcomeKnown_ = true;
  if (combatLevelsLeft_ > 0) --combatLevelsLeft_;
  current_.won = won;
  current_.seconds = eng::Time::time - levelStart_;
}

void AutoplayBot::FinishLevel() {
  inLevel_ = false;
  if (!outcomeKnown_) {
    // Left before the end (the menu button): counted as lost.
    current_.won = false;
    current_.seconds = eng::Time::time - levelStart_;
  }
  current_.coinsEarned = earned_;
  earned_ = 0;
  current_.walletAfter = PlayerData::scWallet();
  current_.currentLevelAfter = SceneCache::Instance().GetCurrentLevelIndex();
  results_.push_back(current_);
  if (onLevelResult) onLevelResult(results_.back());
}

}  // namespace game
