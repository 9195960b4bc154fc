// libFuzzer target: one configuration file (Config/<name>.json) given as the input, the others as
// shipped; the first byte picks the file, the rest is its text. It is loaded as a start loads it,
// checked as `--check-data` checks it, and the glyphs it leaves are painted, made into recognizer
// templates and shown a stroke, as a combat scene does when it opens. A file that does not read
// is one ConfigError naming that file, and its asset runs on the defaults; nothing else may
// escape, crash, hang or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/audio/sound_library.h"
#include "content/icons/glyph_art.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/data/config_check.h"
#include "game/data/config_library.h"
#include "game/data/data_check.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_recognition.h"

namespace {

// The shipped files, read once.
std::optional<std::string> Shipped(const std::string& path) {
  static std::map<std::string, std::optional<std::string>> cache;
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(path, eng::Resources::LoadText(path)).first;
  return it->second;
}

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "config fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::printEnabled = false;
  content::RegisterGameSounds();  // the audio configuration names the synthesised clips by path
  // Painted afresh for every input: the game's painter keeps every picture it made, which over
  // millions of inputs would only measure memory.
  game::GlyphConfig::paintSprite = [](const game::GlyphConfig& glyph) { return content::art::PaintGlyph(glyph.Points, 32); };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<std::string>& names = game::ConfigLibrary::FileNames();
  const std::string& name = names[data[0] % names.size()];
  const std::string target = game::FillPath(game::ConfigLibrary::CONFIG_PATH, name);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const game::ConfigLibrary::TextSource source = [&](const std::string& path) -> std::optional<std::string> {
    return path == target ? std::optional<std::string>(text) : Shipped(path);
  };

  game::ConfigLibrary library;
  library.Load(source);
  Require(library.LoadErrors().size() <= 1, "one file given, at most one error");
  for (const game::ConfigError& error : library.LoadErrors())
    Require(error.source() == game::ConfigLibrary::SourceName(name), "only the given file may fail, and its error names it");
  Require(library.gameConfig && library.prefabConfig && library.vfxConfig && library.contextUIConfig &&
              library.audioConfig && library.dialogDataManager,
          "every asset exists after a load");

  game::DataCheckReport report;
  game::CheckConfigAssets(report, source);

  game::GlyphRecognition recognition;
  for (const auto& glyph : library.gameConfig->ListenedGlyphs)
    if (glyph) recognition.AddGlyph(*glyph);
  for (const auto& glyph : library.gameConfig->ListenedGlyphs)
    if (glyph && !glyph->Points.empty()) {
      (void)recognition.Recognize(glyph->Points);
      break;
    }
  return 0;
}
