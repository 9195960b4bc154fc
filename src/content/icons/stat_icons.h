// Pictures of the hero's six stats, registered as sprite resources so the configuration can name
// them: "Icons/stat_<Stat>" (the symbol), "Icons/stat_backing_<Stat>" (the tall card a boost is
// offered on) and "Icons/stat_round_<Stat>" (a round medal), with <Stat> the member name
// ("Icons/stat_Luck"). Each stat has its own colour from the palette.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "game/data/hero_stat.h"

namespace eng {
struct Sprite;
}

namespace content::icons {

// The stat's colour: the cards, medals and stars of that stat are tinted with it.
eng::Color StatColor(game::HeroStat stat);

std::shared_ptr<eng::Sprite> StatIcon(game::HeroStat stat);
std::shared_ptr<eng::Sprite> StatBacking(game::HeroStat stat);
// A five-pointed star for the star slots of the skill cards: lit, and the empty socket.
std::shared_ptr<eng::Sprite> Star(bool lit);

}  // namespace content::icons
