/*
 * Keeps bought tech as flags in the save store and turns each into a permanent buff, at start for
 * those already bought and in Unlock for a new one.
 */
#include "game/combat/hero_tech_controller.h"

#include "game/combat/hero_stat_controller.h"
#include "game/core/database.h"
#include "game/data/data_loader.h"

namespace game {

void HeroTechController::Initialize() {
  for (const auto& [id, record] : DataLoader::Instance().TechData)
    if (IsTechActive(id)) HeroStatController::Instance().AddPermBuff(record.Stat, record.Value);
}

bool HeroTechController::IsTechActive(std::string_view id) const {
  return Database::Instance().GetData(TechKey(id), false);
}

void HeroTechController::Unlock(std::string_view id) {
  const TechData* record = DataLoader::Instance().GetTechData(id);
  // Checked before the flag is set; a repeated purchase would otherwise add the buff twice.
  if (!record || IsTechActive(id)) return;
  Database::Instance().SetData(TechKey(id), true, true);
  HeroStatController::Instance().AddPermBuff(record->Stat, record->Value);
}

}  // namespace game
