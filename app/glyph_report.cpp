#include "glyph_report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "engine/platform/file_io.h"
#include "game/glyphs/glyph_report.h"
#include "game/glyphs/recorded_strokes.h"

namespace app {

int RunGlyphReportIfAsked(int argc, char** argv) {
  bool asked = false;
  for (int i = 1; i < argc; ++i) asked = asked || std::strcmp(argv[i], "--glyph-report") == 0;
  if (!asked) return -1;
  game::GlyphReportOptions options;
  const char* strokesFile = nullptr;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--assets-dir") == 0) eng::Resources::SetRoot(argv[i + 1]);
    if (std::strcmp(argv[i], "--strokes") == 0) options.strokesPerDirection = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--seed") == 0) options.seed = std::strtoull(argv[i + 1], nullptr, 10);
    if (std::strcmp(argv[i], "--strokes-file") == 0) strokesFile = argv[i + 1];
  }
  // Only the glyph definitions matter here; the other assets' load errors are --check-data's.
  eng::Log::printEnabled = false;
  game::ConfigLibrary& library = game::ConfigLibrary::Instance();
  eng::Log::printEnabled = true;
  for (const game::ConfigError& error : library.LoadErrors())
    if (error.source() == game::ConfigLibrary::SourceName("Glyphs")) {
      std::printf("%s\n", error.what());
      return 1;
    }
  const auto& glyphs = library.gameConfig->ListenedGlyphs;
  if (strokesFile) {
    // Real players' strokes (--record-strokes) against today's templates.
    const std::optional<std::string> text = eng::ReadFile(strokesFile);
    if (!text) {
      std::printf("cannot read %s\n", strokesFile);
      return 1;
    }
    std::vector<std::string> skipped;
    const std::vector<game::RecordedStroke> strokes = game::ReadRecordedStrokes(*text, skipped);
    std::printf("Recorded strokes: %zu from %s\n", strokes.size(), strokesFile);
    for (const std::string& why : skipped) std::printf("  skipped %s\n", why.c_str());
    std::printf("%s", game::ScoreRecordedStrokes(glyphs, strokes).c_str());
    return skipped.empty() ? 0 : 1;
  }
  std::printf("Glyph report: %zu glyphs, %d strokes each way per glyph, %.0f px across, points %.1f px apart, seed %llu\n",
              glyphs.size(), options.strokesPerDirection, options.size, options.spacing,
              static_cast<unsigned long long>(options.seed));
  std::printf("correct: read as itself with every glyph visible; alone: accepted with only itself visible;\n"
              "perfect: alone and at or above max; reverse: alone, drawn from the end; p10..p90: scores against\n"
              "its own template (swipes on the 180 scale); false+: accepted as another glyph when its own is hidden.\n");
  struct Named {
    const char* name;
    game::StrokeProfile profile;
  };
  for (const Named& who : {Named{"new player", game::StrokeProfile::Novice()},
                           Named{"practised player", game::StrokeProfile::Skilled()}}) {
    options.profile = who.profile;
    std::printf("\n== %s ==\n%s", who.name, game::MeasureGlyphs(glyphs, options).ToText().c_str());
  }

  // Every set of glyphs a wave puts on screen together, read with a new player's strokes; more
  // strokes than above, since a set's worst glyph is a small share of misses.
  std::vector<std::vector<std::string>> sets;
  {
    eng::Log::printEnabled = false;
    const game::DataLoader data("");
    eng::Log::printEnabled = true;
    for (const auto& [index, level] : data.LevelData)
      for (const game::WaveData& wave : level.WaveData) sets.push_back(wave.GlyphIds);
  }
  options.profile = game::StrokeProfile::Novice();
  options.strokesPerDirection *= 3;
  std::printf("\n== the sets of glyphs a wave shows together: %d new player's strokes per glyph, drawn from the "
              "start its picture shows ==\n%s",
              2 * options.strokesPerDirection, game::MeasureVisibleSets(glyphs, sets, options).ToText().c_str());
  return 0;
}

}  // namespace app
