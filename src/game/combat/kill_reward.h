// KillReward: the coins each kill of a level pays at the wave's rate raised by the Coin stat.
// A raised rate is rarely whole (+25 % of 3 coins is 3.75); cutting the fraction at every kill
// made a boost worth nothing at the few coins a kill of the early levels pays. The fraction is
// carried to the next kill instead, so over a wave a boost pays its percentage to within a coin.
// One per level: the carry starts at nothing.
//
//   PlayerData::EarnSC(reward.Pay(wave.ScDropAmountPerKill, stats.GetBuff(HeroStat::Coin)));
#pragma once

#include <cstdint>

namespace game {

class KillReward {
 public:
  // The whole coins of one kill; like every multiplier stat, a negative buff never pays below
  // the rate itself. Nothing for a rate of 0 or less.
  int64_t Pay(int32_t perKill, float coinBuff);
  // The share of a coin owed but not yet paid, in [0, 1).
  double Carry() const { return carry_; }

 private:
  double carry_ = 0.0;
};

}  // namespace game
