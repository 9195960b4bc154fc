// Shared by the save fuzzers: a store fed arbitrary text, read back as every kind, written out
// and read again; and the whole save path of a start, save file and preference store included.
// Any crash, exception, sanitizer report or broken round trip is a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/file_io.h"
#include "engine/platform/preferences.h"
#include "game/core/database.h"
#include "game/core/save/json_node.h"
#include "game/core/save/utf8.h"
#include "game/core/singleton.h"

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


// The whole save path of a start, in a scratch data directory: the save file's bytes (and, when
// given, the preference store's file), the store loaded as the game loads it, one save to both
// stores, then a start from the file alone and one from the preference copy alone, each of which
// must read back what was saved. Nothing on the way may throw.
inline void ExerciseSavePath(std::string_view saveFileBytes, std::optional<std::string_view> preferenceFile = std::nullopt) {
  eng::Log::printEnabled = false;
  // Memory-backed when the system has it (every run writes and flushes files); removed at exit.
  static const struct ScratchDirectory {
    std::string path = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/glyphward_fuzz_XXXXXX"
                                                                  : "/tmp/glyphward_fuzz_XXXXXX";
    ScratchDirectory() {
      Check(mkdtemp(path.data()) != nullptr, "a scratch data directory");
      eng::Application::SetPersistentDataPath(path);
    }
    ~ScratchDirectory() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } scratch;
  const auto restart = [] {
    game::DestroyAllSingletonsForTesting();
    eng::Preferences::Unload();
  };
  restart();
  const std::string savePath = game::Database::SavePath();
  const std::string preferencePath = eng::Preferences::FilePath();
  eng::RemoveFile(preferencePath);
  Check(eng::WriteFileAtomic(savePath, std::string(saveFileBytes)), "the save file is written");
  if (preferenceFile) Check(eng::WriteFileAtomic(preferencePath, std::string(*preferenceFile)), "the preference file is written");
  try {
    game::Database& db = game::Database::Instance();
    Check(db.ForceWriteSave(), "a save after any start succeeds");
    const std::string saved = db.SerializeSaveData();
    Check(game::utf8::IsValid(saved), "the save text is UTF-8");
    restart();
    Check(game::Database::Instance().SerializeSaveData() == saved, "the file reads back what was saved");
    restart();
    eng::RemoveFile(savePath);
    Check(game::Database::Instance().SerializeSaveData() == saved, "the preference copy reads back what was saved");
  } catch (const std::exception& e) {
    fprintf(stderr, "the save path threw: %s\n", e.what());
    std::abort();
  }
}

}  // namespace fuzz_support
