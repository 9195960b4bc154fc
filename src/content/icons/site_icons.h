// Icons of building sites, registered under "Icons/<name>": an axe for a site still to clear, a
// hammer for one ready to build on.
#pragma once

namespace content::icons {

inline constexpr const char* kClearArea = "icon_clear_area";
inline constexpr const char* kBuildSite = "icon_build_site";

}  // namespace content::icons
