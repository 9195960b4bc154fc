// LocalizationService: which language the game speaks. A language chosen and stored under
// "language" wins when the game still offers it; otherwise the device's language when the game
// offers it; otherwise the first language listed (the fallback). The offered languages are
// GameConfig.Languages.
//
//   LocalizationService::CurrentLanguage("DE");   // stores, reloads the texts, notifies
//   std::string code = LocalizationService::CurrentLanguage();
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/platform/application.h"
#include "game/data/config_records.h"

namespace game {

class LocalizationService {
 public:
  static constexpr const char* DB_LANGUAGE = "language";

  // Raised after the language has changed and the texts have been reloaded.
  static eng::Event<> onLanguageChange;

  // Resolved again on every call, so a stored code that is no longer offered, or a new list of
  // languages, takes effect at once. "EN" while no languages are known (before any scene has
  // its configuration).
  static std::string CurrentLanguage();
  // Stores the code (saved at the next save moment), reloads the texts and raises
  // onLanguageChange. The code is not checked: one the game does not offer reads back as the
  // device language.
  static void CurrentLanguage(const std::string& code);

  // The resolution rule itself.
  static std::string ResolveLanguage(const std::vector<LanguageDefinition>& languages, const std::string* stored,
                                     eng::SystemLanguage device);

  // The scene's GameConfig.Languages, else the shared configuration's once it is loaded, else none.
  static const std::vector<LanguageDefinition>& Languages();
};

}  // namespace game
