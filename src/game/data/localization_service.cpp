/*
 * Works out the current language anew on each request and, on a change, stores the code, reloads
 * the texts and notifies listeners. The getter gathers the inputs and leaves the choice to
 * ResolveLanguage, which depends on nothing but its arguments.
 */
#include "game/data/localization_service.h"

#include "game/core/database.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"

namespace game {

eng::Event<> LocalizationService::onLanguageChange;

const std::vector<LanguageDefinition>& LocalizationService::Languages() {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<LanguageDefinition> kNone;
  if (const GameConfig* config = GameConfig::Instance()) return config->Languages;
  // Never load the configuration from here: it needs the game's clips registered first.
  if (ConfigLibrary::IsCreated() && ConfigLibrary::Instance().gameConfig)
    return ConfigLibrary::Instance().gameConfig->Languages;
  return kNone;
}

std::string LocalizationService::ResolveLanguage(const std::vector<LanguageDefinition>& languages,
                                                 const std::string* stored, eng::SystemLanguage device) {
  if (languages.empty()) return std::string(DataLoader::kDefaultLanguageCode);
  if (stored)
    for (const LanguageDefinition& language : languages)
      if (language.Code == *stored) return language.Code;
  // With EN and DE offered, in that order, a stored "FR" matches nothing, so a German device gets
  // DE and a French one EN.
  for (const LanguageDefinition& language : languages)
    if (language.SystemLanguage == device) return language.Code;
  return languages.front().Code;
}

std::string LocalizationService::CurrentLanguage() {
  Database& db = Database::Instance();
  std::string stored;
  const bool hasStored = db.HasKey(DB_LANGUAGE);
  if (hasStored) stored = db.GetData(DB_LANGUAGE, std::string());
  return ResolveLanguage(Languages(), hasStored ? &stored : nullptr, eng::Application::systemLanguage);
}

void LocalizationService::CurrentLanguage(const std::string& code) {
  // The event comes last because listeners such as LocalizedLabel read from DataLoader as soon as
  // it fires; before the reload they would show the old texts.
  Database::Instance().SetData(DB_LANGUAGE, code, true);
  DataLoader::Instance().ReloadLocalizationData();
  onLanguageChange.Invoke();
}

}  // namespace game
