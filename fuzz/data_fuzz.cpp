// Any text given as a table or localization file either loads or yields a DataError; nothing
// else may escape, crash or hang. Every table and file is served the same input.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/data/csv_reader.h"
#include "game/data/data_check.h"
#include "game/data/data_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  eng::Log::printEnabled = false;
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  try {
    game::CSVReader::ReadLocaTable(text);
  } catch (const game::DataError&) {
  }
  try {
    game::CSVReader::ReadKeyValuePair(text);
  } catch (const game::DataError&) {
  }
  auto serve = [&text](const std::string&) -> std::optional<std::string> { return text; };
  game::DataCheckReport report = game::CheckGameData(serve);
  (void)report;
  return 0;
}
