// HeroTechController: which tech-tree entries are bought ("tech_<id>" flags in the save store)
// and what buying one does. Coins are the caller's business: Unlock never touches the wallet.
#pragma once

#include <string>
#include <string_view>

#include "game/core/singleton.h"

namespace game {

class HeroTechController : public Singleton<HeroTechController> {
 public:
  static constexpr std::string_view TECH_KEY_PREFIX = "tech_";

  // Applies every bought entry as a permanent buff, in table order.
  void Initialize() override;

  bool IsTechActive(std::string_view id) const;
  // Buys the entry: stores its flag (saved at the next save moment) and adds its buff. An unknown
  // id or an entry already bought changes nothing.
  void Unlock(std::string_view id);

  static std::string TechKey(std::string_view id) { return std::string(TECH_KEY_PREFIX).append(id); }
};

}  // namespace game
