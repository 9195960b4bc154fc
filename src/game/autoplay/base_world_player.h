// BaseWorldPlayer: the bot's mind in the base world. It plays one errand at a time, chosen from
// what the world shows (BaseWorldSight), and carries it out through the joystick thumb
// (BaseWorldWalker) and, where the errand needs one, a press on a button the caller taps:
//
//   0. a new player first goes where the tutorial's guiding line points, when that is something
//      it can do now (a source to harvest, a box, a chest, an order to fill, a pack);
//   1. a finished upgrade waiting for its complete button: go to its order box, where the
//      building's panel opens, and press it (a practised player also presses the free skip of a
//      long upgrade while the panel offers one);
//   2. an order the avatar carries enough for (all it misses, or the profile's share of it, or
//      all there is to be had): stand still in its order box while the load sinks in;
//   3. an unopened chest inside the circle: stand at it;
//   4. a stack box with something in it: step in;
//   5. an unlocked pack inside the circle, with health to spare: walk up to its nearest creature
//      and stand while the avatar's strikes and arrows do their work; back off when hurt;
//   6. harvest the item the open orders miss most, beside the nearest (or, for a new player, one
//      of the nearest) source inside the circle, until it is spent or enough is carried;
//   7. with nothing asked of it: gather whatever grows nearest, or stroll.
// A new player also strolls off now and then for no reason, pauses longer between errands and
// steers less straight. A place the avatar cannot reach is left alone for a minute.
// Seeded and deterministic; it never draws on the game's own dice, so a recording of its touches
// replays the same.
//
//   BaseWorldPlayer player(BotProfile::Novice(), seed);
//   if (eng::Button* press = player.Tick(now)) tap(press);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "game/autoplay/base_world_sight.h"
#include "game/autoplay/base_world_walker.h"
#include "game/autoplay/bot_profile.h"

namespace eng {
class Button;
class Component;
class GameObject;
}  // namespace eng

namespace game {

class BuildingController;
class ChestController;
class EnemyGroupController;
class HarvestableController;
class StackBox;

class BaseWorldPlayer {
 public:
  enum class Errand : uint8_t { None, Harvest, EmptyBox, Deliver, OpenChest, Fight, Complete, Stroll, Rest };

  BaseWorldPlayer(const BotProfile& profile, uint64_t seed);

  // Call every frame while the base world shows and no panel holds the decision. Returns a
  // button the errand wants pressed now (the caller taps it), else null.
  eng::Button* Tick(double now);
  // Lifts the thumb (a panel came up, the scene is left).
  void Halt();
  // Drops the errand in hand: the island was (re)entered, whatever it was is gone.
  void Restart(double now);

  Errand Current() const { return errand_; }
  static const char* Name(Errand errand);
  // Errands begun so far, by kind (for tests and the balance report).
  int Count(Errand errand) const { return counts_[static_cast<size_t>(errand)]; }
  // Seconds since the last errand worth doing began (strolls for want of anything else do not
  // count): how long the player has only been waiting.
  double IdleSeconds(double now) const { return now - busySince_; }
  // Raised as each errand begins, with where it leads (for --bot-trace).
  std::function<void(Errand, const eng::Vec3&)> onErrand;

 private:
  void Choose(double now);
  bool ChooseDelivery(const eng::Vec3& at, bool onlyWhenReady, double now);
  bool ChooseHarvest(double now);
  bool ChooseConstruction(double now);
  bool FollowPointer(double now);
  // The errand that deals with `target` (what the guiding line points at), if any can be done now.
  bool ChooseFor(eng::GameObject& target, double now);
  void BeginDelivery(BuildingController& building, const eng::Vec3& box, double now);
  void Begin(Errand errand, const eng::Vec3& where, float radius, double patience, double now);
  // While walking: false once the errand is no longer worth the walk.
  bool StillWorthIt(double now);
  // At the errand: false once it is done.
  bool Stay(double now, eng::Button** press);
  void End(double now, double pause);
  void Shun(const eng::Component* what, double now);
  bool Shunned(const eng::Component* what, double now) const;
  float HarvestReach(const HarvestableController& source) const;
  double Pause();
  float HealthShare() const;

  BotProfile profile_;
  eng::Rng rng_;
  BaseWorldWalker walker_;
  BaseWorldSight sight_;

  Errand errand_ = Errand::None;
  eng::Ref<HarvestableController> source_;
  eng::Ref<StackBox> box_;
  eng::Ref<BuildingController> building_;
  eng::Ref<ChestController> chest_;
  eng::Ref<EnemyGroupController> pack_;
  std::string item_;
  bool arrived_ = false;
  double begunAt_ = 0.0;
  double arrivedAt_ = 0.0;
  double lastCheck_ = 0.0;
  double lastChange_ = 0.0;
  double stayFor_ = 0.0;
  int lastCarried_ = 0;
  double pauseUntil_ = 0.0;
  double busySince_ = 0.0;
  // No free skip was offered: none is looked for before then.
  double skipsAgainAt_ = 0.0;

  struct Avoided {
    eng::Ref<eng::Component> what;
    double until;
  };
  std::vector<Avoided> shunned_;
  int counts_[9] = {};
};

}  // namespace game
