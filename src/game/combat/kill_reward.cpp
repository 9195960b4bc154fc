#include "game/combat/kill_reward.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Buffs are floats: 0.1 + 0.2 may read a hair below 0.3, which must not cost the player a coin.
constexpr double kRoundingSlack = 1e-6;
}  // namespace

int64_t KillReward::Pay(int32_t perKill, float coinBuff) {
  if (perKill <= 0) return 0;
  const double owed = carry_ + static_cast<double>(perKill) * std::max(1.0, 1.0 + static_cast<double>(coinBuff));
  const double whole = std::floor(owed + kRoundingSlack);
  carry_ = std::max(0.0, owed - whole);
  return static_cast<int64_t>(whole);
}

}  // namespace game
