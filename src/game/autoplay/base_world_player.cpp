#include "game/autoplay/base_world_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/core/live.h"
#include "engine/ui/button.h"
#include "game/baseui/building_info_context_ui.h"
#include "game/combat/hp_controller.h"
#include "game/data/game_config.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_box.h"
#include "game/economy/stack_box.h"
#include "game/world/chest_controller.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/harvester_controller.h"
#include "game/world/npc_enemy_controller.h"
#include "game/world/player_controller.h"
#include "game/world/tutorial_object_indicator_controller.h"

namespace game {

namespace {

// How often a walk looks again whether its errand still stands, seconds.
constexpr double kCheckEvery = 0.4;
// A place the avatar could not reach is left alone this long.
constexpr double kShunSeconds = 60.0;
// How long a walk to an errand may take before the place counts as out of reach.
constexpr double kWalkPatience = 25.0;
// The longest stays: at one source, at a box, at a chest, in a fight.
constexpr double kHarvestStay = 25.0;
constexpr double kBoxStay = 3.0;
constexpr double kChestStay = 6.0;
constexpr double kFightStay = 90.0;
// Standing in an order box with nothing sinking for this long beyond its activation wait: done.
constexpr double kDeliveryLull = 2.0;
// How near the avatar stands to a creature it fights, and when it follows one that moved.
constexpr float kFightStand = 2.4f;
constexpr float kFightFollow = 4.0f;
// Below this share of its health a fighting avatar backs off towards the middle of the land.
constexpr float kRetreatShare = 0.3f;
// Stop gathering for no order past this much carried.
constexpr int kStockpile = 300;
// Where the avatar stands for a building's panel (well inside the distance at which it opens),
// how long it waits for the button it came for, and how often it presses.
constexpr float kPanelStand = 2.0f;
constexpr double kPanelPatience = 8.0;
constexpr double kPressGap = 0.6;
// What stands this near the spot the guiding line points at is what it points at.
constexpr float kPointedReach = 2.5f;
// When no free skip was on offer, the player does not look for one again for this long.
constexpr double kNoSkipSeconds = 600.0;

int Carried(const std::string& item) { return InventoryController::Instance().GetAmount(item); }

float Flat(const eng::Vec3& a, const eng::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

BaseWorldPlayer::BaseWorldPlayer(const BotProfile& profile, uint64_t seed)
    : profile_(profile), rng_(seed * 0xD1B54A32D192ED03ull + 7), busySince_(-1.0) {
  walker_.SetWaver(profile_.thumbWaver);
}

const char* BaseWorldPlayer::Name(Errand errand) {
  static constexpr const char* kNames[] = {"none",  "harvest",  "box",    "deliver", "chest",
                                           "fight", "complete", "stroll", "rest"};
  return kNames[static_cast<size_t>(errand)];
}

void BaseWorldPlayer::Halt() { walker_.Stop(); }

void BaseWorldPlayer::Restart(double now) {
  End(now, Pause());
  shunned_.clear();
}

double BaseWorldPlayer::Pause() {
  const float bell = (rng_.Value() + rng_.Value() + rng_.Value() - 1.5f) * 2.0f;
  return std::max(0.0f, profile_.errandPause + bell * profile_.errandPauseSpread);
}

float BaseWorldPlayer::HealthShare() const {
  const PlayerController* avatar = PlayerController::Instance();
  const HPController* hp = avatar ? avatar->HPController.Get() : nullptr;
  if (!hp || hp->GetCurrentMaxHP() <= 0) return 1.0f;
  return static_cast<float>(hp->GetCurrentHP()) / static_cast<float>(hp->GetCurrentMaxHP());
}

void BaseWorldPlayer::Shun(const eng::Component* what, double now) {
  if (!what) return;
  shunned_.push_back({const_cast<eng::Component*>(what), now + kShunSeconds});
}

bool BaseWorldPlayer::Shunned(const eng::Component* what, double now) const {
  for (const Avoided& a : shunned_)
    if (a.until > now && a.what.Get() == what) return true;
  return false;
}

float BaseWorldPlayer::HarvestReach(const HarvestableController& source) const {
  const PlayerController* avatar = PlayerController::Instance();
  const HarvesterController* harvester = avatar ? avatar->GetComponent<HarvesterController>() : nullptr;
  const float reach = harvester ? harvester->HarvestRadius : 2.0f;
  // The strike reaches the source's collider, not its middle: half its narrower side counts too.
  float half = 0.0f;
  if (const eng::Collider* c = source.Collider.Get()) {
    const eng::Vec3 size = c->bounds().size();
    half = 0.5f * std::min(size.x, size.z);
  }
  return std::max(0.8f, reach * 0.8f + half);
}

void BaseWorldPlayer::Begin(Errand errand, const eng::Vec3& where, float radius, double patience, double now) {
  errand_ = errand;
  busySince_ = now;
  ++counts_[static_cast<size_t>(errand)];
  arrived_ = false;
  begunAt_ = lastCheck_ = now;
  walker_.WalkTo(where, radius, patience, now);
  if (onErrand) onErrand(errand, where);
}

void BaseWorldPlayer::End(double now, double pause) {
  errand_ = Errand::None;
  walker_.Stop();
  source_ = nullptr;
  box_ = nullptr;
  building_ = nullptr;
  chest_ = nullptr;
  pack_ = nullptr;
  pauseUntil_ = now + pause;
}

bool BaseWorldPlayer::ChooseDelivery(const eng::Vec3& at, bool onlyWhenReady, double now) {
  const StringIntMap& carried = InventoryController::Instance().Items();
  const BaseWorldSight::OpenOrder* best = nullptr;
  float bestDistance = 0.0f;
  for (const BaseWorldSight::OpenOrder& order : sight_.Orders()) {
    if (Shunned(order.building.Get(), now)) continue;
    const int deliverable = BaseWorldSight::Deliverable(order, carried);
    if (deliverable <= 0) continue;
    if (onlyWhenReady) {
      // Worth the walk: it all, the profile's share of it, or all there is to be had now.
      bool more = false;
      for (const auto& [item, missing] : order.missing)
        more = more || (carried.Get(item) < missing && sight_.Source(item, 0.0f));
      const bool ready = deliverable >= order.totalMissing ||
                         static_cast<float>(deliverable) >= profile_.loadBeforeDelivery * order.totalMissing || !more;
      if (!ready) continue;
    }
    const float d = Flat(order.box, at);
    if (!best || d < bestDistance) {
      best = &order;
      bestDistance = d;
    }
  }
  if (!best) return false;
  BeginDelivery(*best->building.Get(), best->box, now);
  return true;
}

void BaseWorldPlayer::BeginDelivery(BuildingController& building, const eng::Vec3& box, double now) {
  building_ = &building;
  lastCarried_ = 0;
  for (const Order& entry : *building.CachedCurrentOrder) lastCarried_ += Carried(entry.itemId);
  Begin(Errand::Deliver, box, 0.7f, kWalkPatience, now);
}

bool BaseWorldPlayer::ChooseConstruction(double now) {
  for (BuildingController* building : eng::Live<BuildingController>()) {
    if (!building->isUpgradeOngoing() || building->isMaxLevel || !building->OrderBox || Shunned(building, now)) continue;
    const bool done = building->IsHighlight;
    const bool skip = !done && profile_.usesFreeSkips && now >= skipsAgainAt_ &&
                      building->GetRemainingUpgradeTime() > BuildingInfoContextUI::kSkipAbove;
    if (!done && !skip) continue;
    building_ = building;
    Begin(Errand::Complete, building->OrderBox->transform()->position(), kPanelStand, kWalkPatience, now);
    return true;
  }
  return false;
}

bool BaseWorldPlayer::ChooseFor(eng::GameObject& target, double now) {
  // The line may point at the thing itself or at a marker standing on it.
  const eng::Vec3 point = target.transform()->position();
  auto near = [&point](const eng::Component* c) { return Flat(c->transform()->position(), point) < kPointedReach; };
  HarvestableController* source = target.GetComponentInParent<HarvestableController>();
  if (!source)
    for (const auto& [item, list] : HarvestableController::InCircleHarvestableControllers())
      for (const auto& entry : list)
        if (HarvestableController* h = entry.Get(); h && h->CanHarvest() && near(h)) source = h;
  if (source) {
    if (!source->CanHarvest() || source->IsWorkerTarget || Shunned(source, now)) return false;
    source_ = source;
    item_ = source->Id;
    Begin(Errand::Harvest, source->transform()->position(), HarvestReach(*source), kWalkPatience, now);
    return true;
  }
  StackBox* box = target.GetComponentInParent<StackBox>();
  if (!box)
    for (StackBox* b : eng::Live<StackBox>())
      if (near(b)) box = b;
  if (box) {
    if (box->CurrentStack < 1 || Shunned(box, now)) return false;
    box_ = box;
    Begin(Errand::EmptyBox, box->transform()->position(), 0.8f, kWalkPatience, now);
    return true;
  }
  ChestController* chest = target.GetComponentInParent<ChestController>();
  if (!chest)
    for (ChestController* c : eng::Live<ChestController>())
      if (near(c)) chest = c;
  if (chest) {
    if (chest->Rewarded || !chest->IsInCircle() || Shunned(chest, now)) return false;
    chest_ = chest;
    Begin(Errand::OpenChest, chest->transform()->position(), 0.9f, kWalkPatience, now);
    return true;
  }
  BuildingController* building = target.GetComponentInParent<BuildingController>();
  if (const OrderBox* box = target.GetComponentInParent<OrderBox>(); box && box->OrderController)
    building = dynamic_cast<BuildingController*>(box->OrderController.Get());
  if (!building)
    for (BuildingController* b : eng::Live<BuildingController>())
      if (near(b) || (b->OrderBox && near(b->OrderBox.Get()))) building = b;
  if (building) {
    if (building->isUpgradeOngoing()) return false;  // ChooseConstruction deals with it
    for (const BaseWorldSight::OpenOrder& order : sight_.Orders())
      if (order.building.Get() == building &&
          BaseWorldSight::Deliverable(order, InventoryController::Instance().Items()) > 0 && !Shunned(building, now)) {
        BeginDelivery(*building, order.box, now);
        return true;
      }
    return false;
  }
  EnemyGroupController* pack = target.GetComponentInParent<EnemyGroupController>();
  if (!pack)
    if (const NPCEnemyController* creature = target.GetComponentInParent<NPCEnemyController>())
      for (EnemyGroupController* p : eng::Live<EnemyGroupController>())
        for (const auto& member : p->NPCEnemyControllers)
          if (member.Get() == creature) pack = p;
  if (pack && !pack->IsLocked() && HealthShare() >= profile_.fightHealth && !Shunned(pack, now)) {
    const eng::Vec3 at = PlayerController::Instance()->transform()->position();
    if (NPCEnemyController* creature = BaseWorldSight::NearestCreature(*pack, at)) {
      pack_ = pack;
      Begin(Errand::Fight, creature->transform()->position(), kFightStand, kWalkPatience, now);
      return true;
    }
  }
  return false;
}

bool BaseWorldPlayer::FollowPointer(double now) {
  const TutorialObjectIndicatorController* pointer = TutorialObjectIndicatorController::Instance();
  eng::GameObject* target = pointer ? pointer->GetLookAtObject() : nullptr;
  if (!target || !target->activeInHierarchy()) return false;
  // The line shows only for a target inside the land (or one being presented).
  if (!pointer->IgnoreHealing() && !BaseWorldSight::InCircle(target->transform()->position(), 0.0f)) return false;
  return ChooseFor(*target, now);
}

bool BaseWorldPlayer::ChooseHarvest(double now) {
  // The item the orders miss most, among those with a source in reach; a new player does not
  // always go to the very nearest source.
  const float pick = profile_.strollChance > 0.0f ? rng_.Value() : 0.0f;
  HarvestableController* best = nullptr;
  int bestNeed = 0;
  for (const auto& [item, need] : sight_.StillToGather()) {
    if (need <= bestNeed) continue;
    HarvestableController* source = sight_.Source(item, pick);
    if (!source || Shunned(source, now)) continue;
    best = source;
    bestNeed = need;
  }
  if (!best) {
    int carried = 0;
    for (const auto& [item, n] : InventoryController::Instance().Items()) carried += n;
    if (carried >= kStockpile) return false;
    best = sight_.AnySource();
    if (!best || Shunned(best, now)) return false;
  }
  source_ = best;
  item_ = best->Id;
  Begin(Errand::Harvest, best->transform()->position(), HarvestReach(*best), kWalkPatience, now);
  return true;
}

void BaseWorldPlayer::Choose(double now) {
  const PlayerController* avatar = PlayerController::Instance();
  const eng::Vec3 at = avatar->transform()->position();
  sight_.Look(at);
  std::erase_if(shunned_, [now](const Avoided& a) { return a.until <= now || !a.what.Get(); });

  const float radius = BaseWorldSight::CircleRadius();
  if (profile_.strollChance > 0.0f && rng_.Value() < profile_.strollChance) {
    // Off somewhere for no reason, as a new player looks round the land.
    const eng::Vec2 p = rng_.InsideUnitCircle() * (radius * 0.75f);
    stayFor_ = rng_.Range(0.5f, 2.5f);
    Begin(Errand::Stroll, eng::Vec3(p.x, 0.0f, p.y), 1.5f, 12.0, now);
    return;
  }
  if (profile_.followsPointer && FollowPointer(now)) return;
  if (ChooseConstruction(now)) return;
  if (ChooseDelivery(at, true, now)) return;
  if (ChestController* chest = sight_.ChestToOpen(); chest && !Shunned(chest, now)) {
    chest_ = chest;
    Begin(Errand::OpenChest, chest->transform()->position(), 0.9f, kWalkPatience, now);
    return;
  }
  if (StackBox* box = sight_.BoxToEmpty(profile_.strollChance > 0.0f ? 3 : 6); box && !Shunned(box, now)) {
    box_ = box;
    Begin(Errand::EmptyBox, box->transform()->position(), 0.8f, kWalkPatience, now);
    return;
  }
  if (HealthShare() >= profile_.fightHealth) {
    NPCEnemyController* creature = nullptr;
    if (EnemyGroupController* pack = sight_.PackToFight(&creature); pack && !Shunned(pack, now)) {
      pack_ = pack;
      Begin(Errand::Fight, creature->transform()->position(), kFightStand, kWalkPatience, now);
      return;
    }
  }
  if (ChooseHarvest(now)) return;
  if (ChooseDelivery(at, false, now)) return;
  // Nothing to do (an upgrade under way, nothing growing in reach): look round a little.
  const double idleSince = busySince_;
  const eng::Vec2 p = rng_.InsideUnitCircle() * (radius * 0.5f);
  stayFor_ = 2.0;
  Begin(Errand::Stroll, eng::Vec3(p.x, 0.0f, p.y), 1.5f, 12.0, now);
  busySince_ = idleSince;
}

bool BaseWorldPlayer::StillWorthIt(double now) {
  switch (errand_) {
    case Errand::Harvest: {
      const HarvestableController* source = source_.Get();
      return source && source->CanHarvest() && !source->IsWorkerTarget;
    }
    case Errand::EmptyBox: return box_ && box_->CurrentStack > 0;
    case Errand::Deliver: {
      sight_.Look(PlayerController::Instance()->transform()->position());
      for (const BaseWorldSight::OpenOrder& order : sight_.Orders())
        if (order.building.Get() == building_.Get())
          return BaseWorldSight::Deliverable(order, InventoryController::Instance().Items()) > 0;
      return false;
    }
    case Errand::OpenChest: return chest_ && !chest_->Rewarded && chest_->IsInCircle();
    case Errand::Fight: {
      EnemyGroupController* pack = pack_.Get();
      if (!pack || pack->IsLocked() || HealthShare() < kRetreatShare) return false;
      const eng::Vec3 at = PlayerController::Instance()->transform()->position();
      NPCEnemyController* creature = BaseWorldSight::NearestCreature(*pack, at);
      if (!creature) return false;
      // Follow it as it moves.
      walker_.WalkTo(creature->transform()->position(), kFightStand, kWalkPatience, walker_.SetOutAt());
      return true;
    }
    case Errand::Complete: return building_ && building_->isUpgradeOngoing();
    default: return now - begunAt_ < 20.0;
  }
}

bool BaseWorldPlayer::Stay(double now, eng::Button** press) {
  const double stayed = now - arrivedAt_;
  switch (errand_) {
    case Errand::Harvest: {
      const HarvestableController* source = source_.Get();
      if (!source || !source->CanHarvest() || stayed > kHarvestStay) return false;
      // Enough carried for what the orders ask (a practised player goes and delivers then).
      if (now - lastCheck_ > kCheckEvery) {
        lastCheck_ = now;
        sight_.Look(PlayerController::Instance()->transform()->position());
        const bool asked = sight_.StillToGather().Get(item_) > 0;
        const bool anyAsked = sight_.StillToGather().size() > 0;
        if (!asked && anyAsked) return false;
      }
      return true;
    }
    case Errand::EmptyBox: return box_ && box_->CurrentStack > 0 && stayed < kBoxStay;
    case Errand::Deliver: {
      BuildingController* building = building_.Get();
      if (!building || building->IsUnderConstruction() || building->IsOrderFull()) return false;
      int carried = 0;
      for (const Order& entry : *building->CachedCurrentOrder) carried += Carried(entry.itemId);
      if (carried != lastCarried_) {
        lastCarried_ = carried;
        lastChange_ = now;
      }
      const GameConfig* config = GameConfig::Instance();
      const double wait = config ? config->SinkResourcesActivationDelay : 1.0;
      return now - std::max(lastChange_, arrivedAt_ + wait) < kDeliveryLull;
    }
    case Errand::OpenChest: {
      const ChestController* chest = chest_.Get();
      if (!chest) return false;
      if (!chest->Rewarded) {
        lastChange_ = now;
        return stayed < kChestStay;
      }
      return now - lastChange_ < 1.5;  // its produce flies over
    }
    case Errand::Fight: {
      EnemyGroupController* pack = pack_.Get();
      if (!pack || stayed > kFightStay || HealthShare() < kRetreatShare) return false;
      const eng::Vec3 at = PlayerController::Instance()->transform()->position();
      NPCEnemyController* creature = BaseWorldSight::NearestCreature(*pack, at);
      if (!creature) return false;
      if (Flat(creature->transform()->position(), at) > kFightFollow) {
        arrived_ = false;
        walker_.Stop();
        walker_.WalkTo(creature->transform()->position(), kFightStand, kWalkPatience, now);
      }
      return true;
    }
    case Errand::Complete: {
      // The building's panel, open while the avatar stands by its order box, offers the complete
      // button once the time is up (and, before, the day's free skips on a long upgrade).
      BuildingController* building = building_.Get();
      if (!building || !building->isUpgradeOngoing()) return false;  // done
      const bool done = building->IsHighlight;
      if (stayed > kPanelPatience) {
        if (!done) skipsAgainAt_ = now + kNoSkipSeconds;  // none on offer today
        else Shun(building, now);
        return false;
      }
      if (now - lastChange_ < kPressGap) return true;
      for (const BuildingInfoContextUI* panel : eng::Live<BuildingInfoContextUI>()) {
        if (panel->BuildingController.Get() != building) continue;
        eng::Button* button = done ? panel->ConstructionCompleteButton.Get() : panel->ConstructionSkipButtonFree.Get();
        if (button && button->gameObject()->activeInHierarchy() && button->IsInteractable()) {
          *press = button;
          lastChange_ = now;
        }
      }
      return true;
    }
    default: return stayed < stayFor_;
  }
}

eng::Button* BaseWorldPlayer::Tick(double now) {
  PlayerController* avatar = PlayerController::Instance();
  if (!avatar) {
    walker_.Stop();
    return nullptr;
  }
  if (now < pauseUntil_) {
    walker_.Tick(now);
    return nullptr;
  }
  if (errand_ == Errand::None) {
    Choose(now);
    if (errand_ == Errand::None) {
      pauseUntil_ = now + 0.5;
      return nullptr;
    }
  }
  const BaseWorldWalker::Status status = walker_.Tick(now);
  eng::Button* press = nullptr;
  switch (status) {
    case BaseWorldWalker::Status::Walking:
    case BaseWorldWalker::Status::Waiting:
      if (now - lastCheck_ > kCheckEvery) {
        lastCheck_ = now;
        if (!StillWorthIt(now)) End(now, Pause() * 0.5);
      }
      break;
    case BaseWorldWalker::Status::OutOfReach: {
      const eng::Component* what = source_.Get();
      if (!what) what = box_.Get();
      if (!what) what = building_.Get();
      if (!what) what = chest_.Get();
      if (!what) what = pack_.Get();
      Shun(what, now);
      End(now, Pause());
      break;
    }
    case BaseWorldWalker::Status::Arrived:
    case BaseWorldWalker::Status::Idle:
      if (!arrived_) {
        arrived_ = true;
        arrivedAt_ = lastChange_ = lastCheck_ = now;
      }
      if (!Stay(now, &press)) End(now, Pause());
      break;
  }
  return press;
}

}  // namespace game
