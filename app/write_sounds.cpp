/*
 * Finds the target directory in the arguments, creates it, then builds each recipe's clip, writes
 * it as a WAV file and prints one line about it.
 */
#include "write_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "content/audio/sound_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"

namespace app {

int RunSoundExportIfAsked(int argc, char** argv) {
  const char* dir = nullptr;
  for (int i = 1; i < argc; ++i) {
    // If the flag is repeated, the last directory wins.
    if (std::strcmp(argv[i], "--write-sounds") != 0) continue;
    if (i + 1 >= argc) {
      std::fprintf(stderr, "glyphward: --write-sounds needs a directory\n");
      return 2;
    }
    dir = argv[i + 1];
  }
  if (!dir) return -1;

  // A directory that already exists is not an error here.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "glyphward: cannot create %s: %s\n", dir, ec.message().c_str());
    return 1;
  }
  int failures = 0;
  for (const content::SoundSet& set : content::AllSoundRecipes()) {
    for (const content::ClipRecipe& recipe : set.variations) {
      auto clip = recipe.build();
      const std::string path = std::string(dir) + "/" + recipe.name + ".wav";
      // A clip that fails is counted and skipped, so the rest are still written and the exit code
      // becomes 1.
      if (!clip || !eng::WriteWav(path, *clip)) {
        ++failures;
        continue;
      }
      float peak = 0.0f;
      // samples() counts per channel: 100 stereo samples are 200 values to scan.
      for (size_t i = 0; i < clip->samples() * static_cast<size_t>(clip->channels()); ++i)
        peak = std::max(peak, std::fabs(clip->data()[i]));
      std::printf("%-22s %-18s %7.3f s  peak %.2f  %d Hz\n", recipe.name.c_str(), set.id.c_str(), clip->length(), peak,
                  clip->frequency());
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace app
