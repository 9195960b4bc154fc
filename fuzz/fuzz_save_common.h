// Shared by the save fuzzers: a store fed arbitrary text, read back as every kind, written out
// and read again. Any crash, sanitizer report or broken round trip is a finding.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/database.h"
#include "game/core/save/json_node.h"

namespace fuzz_support {

struct Part {
  std::string id;
  int32_t count = 0;
  std::vector<Part> parts;  // records may nest
};
struct Record {
  std::string itemId;
  int32_t amount = 0;
  int64_t total = 0;
  float rate = 0.0f;
  double exact = 0.0;
  bool done = false;
  eng::DateTime due;
  game::StringIntMap costs;
  std::vector<std::string> tags;
  std::vector<Part> parts;
};

}  // namespace fuzz_support

template <>
struct game::SaveRecord<fuzz_support::Part> {
  static constexpr auto fields = std::make_tuple(game::SaveField("id", &fuzz_support::Part::id),
                                                 game::SaveField("count", &fuzz_support::Part::count),
                                                 game::SaveField("parts", &fuzz_support::Part::parts));
};
template <>
struct game::SaveRecord<fuzz_support::Record> {
  using R = fuzz_support::Record;
  static constexpr auto fields = std::make_tuple(
      game::SaveField("itemId", &R::itemId), game::SaveField("amount", &R::amount), game::SaveField("total", &R::total),
      game::SaveField("rate", &R::rate), game::SaveField("exact", &R::exact), game::SaveField("done", &R::done),
      game::SaveField("due", &R::due), game::SaveField("costs", &R::costs), game::SaveField("tags", &R::tags),
      game::SaveField("parts", &R::parts));
};

namespace fuzz_support {

inline void Check(bool ok, const char* what) {
  if (!ok) {
    fprintf(stderr, "round-trip failure: %s\n", what);
    std::abort();
  }
}

// Loads the text into a fresh store, reads every key as each kind, and checks that what the
// store writes reads back to the same text.
inline void ExerciseStore(std::string_view text) {
  eng::Log::printEnabled = false;
  game::Database db;
  std::string error;
  if (!db.LoadJsonText(text, error)) {
    Check(!error.empty(), "a rejected text names its fault");
    return;
  }
  const std::string loaded = db.SerializeSaveData();
  {
    game::Database again;
    Check(again.LoadJsonText(loaded, error), "the store's own text loads");
    Check(again.SerializeSaveData() == loaded, "unconverted values write back unchanged");
  }
  game::JsonNode root;
  Check(game::ParseJson(text, root, error), "an accepted text parses");
  for (const std::string& key : root.keys) {
    switch (key.size() % 9) {
      case 0: (void)db.GetData(key, int32_t{0}); break;
      case 1: (void)db.GetData(key, int64_t{0}); break;
      case 2: (void)db.GetData(key, 0.0f); break;
      case 3: (void)db.GetData(key, std::string()); break;
      case 4: (void)db.GetData(key, false); break;
      case 5: (void)db.GetData(key, eng::DateTime()); break;
      case 6: (void)db.GetData(key, std::shared_ptr<game::StringIntMap>()); break;
      case 7: (void)db.GetData(key, std::shared_ptr<std::vector<Record>>()); break;
      default: (void)db.GetData(key, 0.0); break;
    }
  }
  const std::string converted = db.SerializeSaveData();
  game::Database reloaded;
  Check(reloaded.LoadJsonText(converted, error), "converted values load");
  Check(reloaded.SerializeSaveData() == converted, "converted values write back unchanged");
}

}  // namespace fuzz_support
