// The layer check: every #include in app/ and src/ must point down the order of the layers
// (app -> content -> game -> engine) and, inside src/game/, down the order of its folders;
// engine headers under internal/ are the engine's own; game code never reaches SDL, OpenGL or
// Bullet. A failure names the file, the line and the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/source_dir.h"

namespace {

// src/game/ folders, top to bottom: each may include only itself and those after it.
constexpr std::array<std::string_view, 12> kGameOrder = {"autoplay", "baseui", "economy", "world",
                                                         "menus",    "combat", "glyphs",  "worldui",
                                                         "presentation", "data", "core", "services"};
// The one accepted upward edge: the local services read the consent flag from the save store.
constexpr std::string_view kServicesReachCore = "game/core/database.h";

enum class Layer { App, Content, Game, Engine, Other };

struct Place {
  Layer layer = Layer::Other;
  std::string_view folder;  // the src/game/ folder, for Layer::Game
};

std::optional<size_t> GameRank(std::string_view folder) {
  auto it = std::find(kGameOrder.begin(), kGameOrder.end(), folder);
  if (it == kGameOrder.end()) return std::nullopt;
  return static_cast<size_t>(it - kGameOrder.begin());
}

std::string_view FirstSegment(std::string_view path) { return path.substr(0, path.find('/')); }

// `path` relative to the checkout for sources ("src/game/combat/x.cpp"), or an include's text
// ("game/combat/x.h").
Place PlaceOf(std::string_view path) {
  if (path.starts_with("src/")) path.remove_prefix(4);
  else if (path.starts_with("app/")) return {Layer::App, {}};
  if (path.starts_with("engine/")) return {Layer::Engine, {}};
  if (path.starts_with("content/")) return {Layer::Content, {}};
  if (path.starts_with("game/")) return {Layer::Game, FirstSegment(path.substr(5))};
  return {};
}

bool IsThirdPartyGraphicsOrPhysics(std::string_view header) {
  for (std::string_view prefix : {"SDL", "GL/", "GLES", "EGL/", "bt", "BulletCollision/", "BulletDynamics/", "LinearMath/"})
    if (header.starts_with(prefix)) return true;
  return false;
}

// Why `file` (relative to the checkout) may not include `header`; nullopt when it may.
// `angled` for #include <...>.
std::optional<std::string> Violation(std::string_view file, std::string_view header, bool angled) {
  const Place from = PlaceOf(file);
  if (angled) {
    if ((from.layer == Layer::Game || from.layer == Layer::Content) && IsThirdPartyGraphicsOrPhysics(header))
      return "game and content code reach SDL, OpenGL and Bullet only through the engine";
    return std::nullopt;
  }
  const Place to = PlaceOf(header);
  if (to.layer == Layer::Other) return std::nullopt;  // a header beside the file
  if (from.layer == Layer::Engine) {
    if (to.layer != Layer::Engine) return "the engine includes only engine headers";
    return std::nullopt;
  }
  if (to.layer == Layer::Engine) {
    if (header.find("/internal/") != std::string_view::npos) return "engine/**/internal/ headers are the engine's own";
    return std::nullopt;
  }
  if (from.layer == Layer::Game) {
    if (to.layer != Layer::Game) return "game code includes only game and engine headers";
    const auto fromRank = GameRank(from.folder);
    const auto toRank = GameRank(to.folder);
    if (!fromRank) return "src/game/" + std::string(from.folder) + " is not in the folder order";
    if (!toRank) return "src/game/" + std::string(to.folder) + " is not in the folder order";
    if (*toRank >= *fromRank) return std::nullopt;
    if (from.folder == "services" && header == kServicesReachCore) return std::nullopt;
    return "game/" + std::string(from.folder) + " sits above game/" + std::string(to.folder) +
           " and may not include it";
  }
  if (from.layer == Layer::Content && to.layer == Layer::App) return "content may not include app";
  return std::nullopt;
}

struct Include {
  std::string header;
  bool angled = false;
  int line = 0;
};

std::vector<Include> IncludesOf(const std::filesystem::path& file) {
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::string_view s(text);
    s.remove_prefix(std::min(s.find_first_not_of(" \t"), s.size()));
    if (!s.starts_with("#include")) continue;
    s.remove_prefix(8);
    s.remove_prefix(std::min(s.find_first_not_of(" \t"), s.size()));
    if (s.empty() || (s[0] != '"' && s[0] != '<')) continue;
    const char close = s[0] == '"' ? '"' : '>';
    const size_t end = s.find(close, 1);
    if (end == std::string_view::npos) continue;
    out.push_back({std::string(s.substr(1, end - 1)), s[0] == '<', line});
  }
  return out;
}

TEST(LayerCheck, RulesTable) {
  struct Row {
    const char* file;
    const char* header;
    bool angled;
    bool allowed;
  };
  const Row rows[] = {
      {"src/game/combat/a.cpp", "game/glyphs/glyph_target.h", false, true},
      {"src/game/combat/a.cpp", "game/combat/b.h", false, true},
      {"src/game/glyphs/a.cpp", "game/combat/level_controller.h", false, false},
      {"src/game/data/a.cpp", "game/glyphs/glyph_reader.h", false, false},
      {"src/game/services/local_services.cpp", "game/core/database.h", false, true},
      {"src/game/services/a.cpp", "game/core/scene_cache.h", false, false},
      {"src/game/economy/a.cpp", "game/world/b.h", false, true},
      {"src/game/world/a.cpp", "game/economy/b.h", false, false},
      {"src/game/newfolder/a.cpp", "game/core/b.h", false, false},
      {"src/game/core/a.cpp", "content/scenes/b.h", false, false},
      {"src/game/core/a.cpp", "engine/core/world.h", false, true},
      {"src/game/core/a.cpp", "engine/core/internal/ref_remap.h", false, false},
      {"src/content/scenes/a.cpp", "engine/physics/internal/physics_world.h", false, false},
      {"app/main.cpp", "engine/core/internal/live_registry.h", false, false},
      {"app/main.cpp", "content/scenes/battlefield.h", false, true},
      {"src/engine/core/runtime.cpp", "engine/core/internal/live_registry.h", false, true},
      {"src/engine/core/a.cpp", "game/core/b.h", false, false},
      {"src/game/core/a.cpp", "SDL.h", true, false},
      {"src/game/core/a.cpp", "btBulletDynamicsCommon.h", true, false},
      {"src/engine/platform/sdl/a.cpp", "SDL.h", true, true},
      {"src/game/core/a.cpp", "vector", true, true},
      {"src/game/core/a.cpp", "local_header.h", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " -> " + row.header);
    EXPECT_EQ(!Violation(row.file, row.header, row.angled).has_value(), row.allowed);
  }
}

TEST(LayerCheck, EveryIncludeInTheTreePointsDown) {
  const std::filesystem::path root = testing_support::SourceDir();
  std::vector<std::string> faults;
  size_t files = 0;
  for (const char* top : {"app", "src"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      ++files;
      const std::string rel = std::filesystem::relative(entry.path(), root).generic_string();
      for (const Include& inc : IncludesOf(entry.path()))
        if (auto why = Violation(rel, inc.header, inc.angled))
          faults.push_back(rel + ":" + std::to_string(inc.line) + ": includes " + inc.header + " (" + *why + ")");
    }
  }
  EXPECT_GT(files, 100u) << "the sources were not found under " << root;
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  EXPECT_TRUE(faults.empty()) << report;
}

}  // namespace
