// GlobalInventory: what a synchronised harvester (the avatar's) needs of the base world's global
// inventory, which lives with the economy above this folder. The economy's inventory provides it;
// content installs the provider at start-up, and the inventory is created at its first use.
#pragma once

#include <string>

#include "game/core/save/string_int_map.h"

namespace game {

class GlobalInventory {
 public:
  using Provider = GlobalInventory* (*)();

  virtual void AddItem(const std::string& id, int amount) = 0;
  virtual int RemoveItems(const std::string& id, int amount) = 0;
  virtual int GetAmount(const std::string& id) const = 0;
  virtual bool HasAmount(const std::string& id, int amount) const = 0;
  virtual void Clear() = 0;
  virtual const StringIntMap& Items() const = 0;

  // The inventory (created on this first use); null when no provider is installed.
  static GlobalInventory* Get();
  static void SetProvider(Provider provider);

 protected:
  ~GlobalInventory() = default;
};

}  // namespace game
