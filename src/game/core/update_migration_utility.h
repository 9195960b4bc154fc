// UpdateMigrationUtility: the application's version and the version that last completed the
// migrations ("last_loaded_game_version" in the save store), and their comparison.
//
// Versions are dotted numbers of two to four parts (major.minor[.build[.revision]]), compared
// part by part from the left; a part that is absent is lower than any present one, so 1.2 is
// lower than 1.2.0. A text that is not such a version compares as neither newer nor the same
// (and an error is logged), so a damaged stored version runs no migration.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct GameVersion {
  std::array<int, 4> parts{};
  int count = 0;  // 2 to 4

  // Null unless the text is 2 to 4 dot-separated whole numbers (digits only).
  static std::optional<GameVersion> Parse(std::string_view text);
  // <0, 0 or >0 as a is lower than, equal to or higher than b.
  static int Compare(const GameVersion& a, const GameVersion& b);
};

class UpdateMigrationUtility {
 public:
  static constexpr const char* VERSION_KEY = "last_loaded_game_version";

  static std::string GetCurrentVersion();
  // The stored version; the current version when none is stored.
  static std::string GetOldVersion();
  static void SetOldVersion(const std::string& version);
  // current > old.
  static bool IsVersionNewer(std::string_view current, std::string_view old);
  // current >= old.
  static bool IsVersionNewerOrSame(std::string_view current, std::string_view old);
};

}  // namespace game
