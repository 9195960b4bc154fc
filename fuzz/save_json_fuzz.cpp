// libFuzzer target: the save store's JSON text, as found in the file or the preference copy:
// through the store alone, then as a start finds it in the save file, and in the preference
// store's file beside a damaged save file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_save_common.h"
#include "game/core/save/json_writer.h"
#include "game/core/save/nrbf_save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz_support::ExerciseStore(text);
  fuzz_support::ExerciseSavePath(game::nrbf::WriteSaveRuntimeData(text));
  std::string preferences = "{";
  game::json::WriteString(preferences, game::Database::PREFS_KEY);
  preferences += ':';
  game::json::WriteString(preferences, text);
  preferences += '}';
  fuzz_support::ExerciseSavePath("damaged", preferences);
  return 0;
}
