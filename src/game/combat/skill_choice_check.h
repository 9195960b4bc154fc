// Checks for `glyphward --check-data` over what the skill choice and the tech tree present: the
// boosts must reach the cards with distinct stats, and every stat they name needs its
// presentation (name, description, pictures) in GameConfig.StatDatas.
#pragma once

#include <cstddef>
#include <vector>

#include "game/data/data_check.h"
#include "game/data/records.h"

namespace game {

class GameConfig;

// `cards`: how many offers the combat scene's panel deals at once.
void CheckSkillChoice(const GameConfig& config, const std::vector<const TechData*>& tech, size_t cards,
                      DataCheckReport& report);

}  // namespace game
