/*
 * Versions are parsed into whole numbers and compared part by part from the left. The old version
 * is kept in the database, the current one comes from the application. Both ordering tests go
 * through CompareTexts and answer false when either text does not parse, so an unreadable version
 * lets no migration run.
 */
#include "game/core/update_migration_utility.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/core/database.h"

namespace game {

std::optional<GameVersion> GameVersion::Parse(std::string_view text) {
  GameVersion v;
  size_t i = 0;
  while (true) {
    if (v.count == 4) return std::nullopt;
    size_t start = i;
    long long part = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      part = part * 10 + (text[i] - '0');
      // Tested after every digit, so `part` is cut off just past the int range and the long long
      // cannot overflow.
      if (part > std::numeric_limits<int>::max()) return std::nullopt;
      ++i;
    }
    // No digits means an empty part, which rejects an empty text, 1..2 and a trailing dot.
    if (i == start) return std::nullopt;
    v.parts[static_cast<size_t>(v.count++)] = static_cast<int>(part);
    if (i == text.size()) break;
    if (text[i] != '.') return std::nullopt;
    ++i;
  }
  if (v.count < 2) return std::nullopt;
  return v;
}

int GameVersion::Compare(const GameVersion& a, const GameVersion& b) {
  for (size_t i = 0; i < 4; ++i) {
    const bool hasA = static_cast<int>(i) < a.count, hasB = static_cast<int>(i) < b.count;
    // 1.2 against 1.2.0 gets past this test at the third part and gives -1, not 0.
    if (!hasA && !hasB) return 0;
    if (hasA != hasB) return hasA ? 1 : -1;  // an absent part is the lower one
    if (a.parts[i] != b.parts[i]) return a.parts[i] < b.parts[i] ? -1 : 1;
  }
  return 0;
}

namespace {
// Both parsed, or nullopt with the bad text logged.
std::optional<int> CompareTexts(std::string_view current, std::string_view old) {
  auto a = GameVersion::Parse(current);
  auto b = GameVersion::Parse(old);
  if (!a || !b) {
    eng::Log::Error("Cannot compare the versions \"" + std::string(current) + "\" and \"" + std::string(old) +
                    "\": a version is two to four whole numbers joined by dots");
    return std::nullopt;
  }
  return GameVersion::Compare(*a, *b);
}
}  // namespace

std::string UpdateMigrationUtility::GetCurrentVersion() { return eng::Application::version; }

std::string UpdateMigrationUtility::GetOldVersion() {
  // With nothing stored the current version is the fallback, so a fresh save counts as up to date
  // and runs no migrations.
  return Database::Instance().GetData(VERSION_KEY, GetCurrentVersion());
}

void UpdateMigrationUtility::SetOldVersion(const std::string& version) {
  Database::Instance().SetData(VERSION_KEY, version, true);
}

bool UpdateMigrationUtility::IsVersionNewer(std::string_view current, std::string_view old) {
  auto c = CompareTexts(current, old);
  return c && *c > 0;
}

bool UpdateMigrationUtility::IsVersionNewerOrSame(std::string_view current, std::string_view old) {
  auto c = CompareTexts(current, old);
  return c && *c >= 0;
}

}  // namespace game
