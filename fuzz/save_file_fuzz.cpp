// libFuzzer target: the save file's bytes. Whatever decodes must encode and decode back to the
// same text; the text then goes through the store, and the bytes through a start and a save.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_save_common.h"
#include "game/core/save/nrbf_save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz_support::ExerciseSavePath(bytes);  // damaged files too: they must fall back, never stop a start
  std::optional<std::string> json;
  std::string error;
  if (!game::nrbf::ReadSaveRuntimeData(bytes, json, error)) {
    fuzz_support::Check(!error.empty(), "a rejected file names its fault");
    return 0;
  }
  std::optional<std::string_view> view;
  if (json) view = *json;
  const std::string written = game::nrbf::WriteSaveRuntimeData(view);
  std::optional<std::string> back;
  fuzz_support::Check(game::nrbf::ReadSaveRuntimeData(written, back, error), "the writer's output reads");
  fuzz_support::Check(back == json, "the text survives a write and a read");
  if (json) fuzz_support::ExerciseStore(*json);
  return 0;
}
