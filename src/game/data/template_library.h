// TemplateLibrary: every object, effect and panel template of the game, by id. Content registers
// its builders here (from static initialisers); the configuration assets name templates by these
// ids, and their look-up tables hold the templates themselves.
//
//   const bool registered = game::TemplateLibrary::Register({"loading_screen", &BuildLoadingScreen});
//   eng::Instantiate(*game::TemplateLibrary::Find("loading_screen"));
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace game {

class TemplateLibrary {
 public:
  // A later registration of the same id replaces the earlier one. Returns true, for use in
  // static initialisers.
  static bool Register(eng::Prefab prefab);
  // Null when no template has that id.
  static std::shared_ptr<const eng::Prefab> Find(std::string_view id);
  // Every registered id, sorted.
  static std::vector<std::string> Ids();
  static void Unregister(std::string_view id);
};

}  // namespace game
