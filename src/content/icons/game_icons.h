// The game's procedural icons, registered as sprite resources under "Icons/<name>" so that game
// code finds them by name (Utils::GetIcon): "sc_icon" (the coin), "icon_card" (a glyph card) and
// "xp_icon" (experience). Each is painted once, at start-up.
#pragma once

#include <memory>
#include <string>

namespace eng {
struct Sprite;
}

namespace content::icons {

inline constexpr const char* kCoin = "sc_icon";
inline constexpr const char* kCard = "icon_card";
inline constexpr const char* kXp = "xp_icon";

// The sprite registered under "Icons/<name>", or null.
std::shared_ptr<eng::Sprite> Get(const std::string& name);

}  // namespace content::icons
