// Cost of a save moment and of the load at start-up, for a store of 500 keys of mixed kinds, 50 of
// them lists of 10 records. Goal: median under 2 ms for ForceWriteSave and for a fresh load.
//
// ForceWriteSave makes two durable writes (the save file and the preference store), each flushed to
// disk before its rename; on a disk that flush dominates, so the save is measured both on
// memory-backed storage (the store's own cost) and on the disk of the temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "game/core/database.h"
#include "game/core/save/nrbf_save_file.h"

namespace {

// Times a store filled with generated data as it is turned into save text and a binary record,
// written out, and loaded again. Each benchmark first creates a DataDir, which drops the
// singletons, and only then asks for the Database, so it starts on an empty folder. Fill and the
// allocation baseline come next, outside the timed loop. The load benchmarks use the singleton
// just to produce the file, then load it into a separate local Database on each iteration.
struct WorkerRecord {
  std::string workerId;
  int32_t level = 0;
  int64_t hiredAt = 0;
  float progress = 0.0f;
  bool busy = false;
  eng::DateTime nextShift;
};

}  // namespace

// Ties each member to the key name it is saved under. The specialization has to stand outside the
// unnamed namespace and ahead of the first use of Workers with a Database, since a template cannot
// be specialized after it has been instantiated.
template <>
struct game::SaveRecord<WorkerRecord> {
  static constexpr auto fields = std::make_tuple(
      game::SaveField("workerId", &WorkerRecord::workerId), game::SaveField("level", &WorkerRecord::level),
      game::SaveField("hiredAt", &WorkerRecord::hiredAt), game::SaveField("progress", &WorkerRecord::progress),
      game::SaveField("busy", &WorkerRecord::busy), game::SaveField("nextShift", &WorkerRecord::nextShift));
};

namespace {

using Workers = std::vector<WorkerRecord>;

// The counts add up to the 500 keys: 50 + 4 * 90 + 45 + 25 + 20. One counter numbers them across
// all kinds, so the lists take 1000000 to 1000049 and harvest_ starts at 1000050.
// BM_FreshLoadAndFirstReads rebuilds the names from the same sequence, so a changed count, prefix
// or loop order must be changed there too.
void Fill(game::Database& db) {
  const eng::DateTime base = eng::DateTime::UtcNow();
  int key = 0;
  // Every call uses up a number, so call it exactly once per key.
  auto name = [&key](const char* prefix) { return std::string(prefix) + std::to_string(1000000 + key++); };
  for (int i = 0; i < 50; ++i) {
    auto list = std::make_shared<Workers>();
    for (int r = 0; r < 10; ++r)
      list->push_back(WorkerRecord{"worker_" + std::to_string(r), r + i, 638000000000000000 + r * 77, 0.125f * r, r % 2 == 0,
                                   base.AddSeconds(r * 60.5)});
    db.SetData(name("b_order_"), list, true);
  }
  for (int i = 0; i < 90; ++i) db.SetData(name("harvest_"), i % 3 == 0, true);
  for (int i = 0; i < 90; ++i) db.SetData(name("b_level_"), int32_t{i * 3}, true);
  // The product needs 64 bits: at i = 89 the offset is 10,987,654,221, past the int32 range.
  for (int i = 0; i < 90; ++i) db.SetData(name("stamp_"), int64_t{638000000000000000} + int64_t{123456789} * i, true);
  for (int i = 0; i < 90; ++i) db.SetData(name("saved_diameter_"), 10.0f + i * 0.37f, true);
  for (int i = 0; i < 45; ++i) db.SetData(name("completed_dialog_"), std::string("dialog_text_") + std::to_string(i), true);
  for (int i = 0; i < 25; ++i) db.SetData(name("stacked_t_"), base.AddSeconds(i * 3600.25), true);
  for (int i = 0; i < 20; ++i) {
    auto map = std::make_shared<game::StringIntMap>();
    for (const char* item : {"wood", "stone", "gold", "iron", "cloth"}) map->Set(item, i * 11);
    db.SetData(name("stacked_c_"), map, true);
  }
}

// Points the data directory at a fresh folder under `base` for the life of the object.
class DataDir {
 public:
  // The process id keeps concurrent runs in separate folders. The path is set before the
  // preferences and singletons are dropped, so whatever is created afterwards sees the new folder.
  explicit DataDir(const std::filesystem::path& base) {
    dir_ = (base / ("glyphward-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir_);
    eng::Application::SetPersistentDataPath(dir_);
    eng::Preferences::Unload();
    game::DestroyAllSingletonsForTesting();
  }
  // Stores go first, while their folder still exists. The error_code overload reports a failed
  // removal through ec instead of throwing out of a destructor.
  ~DataDir() {
    game::DestroyAllSingletonsForTesting();
    eng::Preferences::Unload();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

// Without /dev/shm, or if it cannot be examined, this falls back to the temporary folder, and the
// figures may then include disk time.
std::filesystem::path MemoryBacked() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
}

// Take `before` after the set-up and call this right after the loop, as everything in between is
// counted. kAvgIterations divides the total by the iterations: 12,000 allocations over 100
// iterations show as 120.
void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_SaveTextAndRecord(benchmark::State& state) {
  DataDir dir(MemoryBacked());
  auto& db = game::Database::Instance();
  Fill(db);
  // Kept outside the loop because each record is destroyed at the end of its iteration.
  size_t bytes = 0;
  uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    std::string text = db.SerializeSaveData();
    std::string record = game::nrbf::WriteSaveRuntimeData(std::string_view(text));
    bytes = record.size();
    benchmark::DoNotOptimize(record.data());
  }
  ReportAllocations(state, before);
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveTextAndRecord)->Unit(benchmark::kMicrosecond);

// A failed write marks the run as an error, so its time is not mistaken for that of a real save.
void ForceWriteSaveIn(benchmark::State& state, const std::filesystem::path& base) {
  DataDir dir(base);
  auto& db = game::Database::Instance();
  Fill(db);
  uint64_t before = bench_support::AllocationCount();
  for (auto _ : state)
    if (!db.ForceWriteSave()) state.SkipWithError("the save could not be written");
  ReportAllocations(state, before);
}

void BM_ForceWriteSave_MemoryBacked(benchmark::State& state) { ForceWriteSaveIn(state, MemoryBacked()); }
BENCHMARK(BM_ForceWriteSave_MemoryBacked)->Unit(benchmark::kMicrosecond);

void BM_ForceWriteSave_Disk(benchmark::State& state) { ForceWriteSaveIn(state, std::filesystem::temp_directory_path()); }
// A fixed count bounds the number of disk flushes, where the library would otherwise choose its
// own.
BENCHMARK(BM_ForceWriteSave_Disk)->Unit(benchmark::kMicrosecond)->Iterations(20);

// What the start-up hook pays: the save file read and parsed into a new store.
void BM_FreshLoad(benchmark::State& state) {
  DataDir dir(MemoryBacked());
  Fill(game::Database::Instance());
  game::Database::Instance().ForceWriteSave();
  uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    // Built and destroyed inside the loop, so both costs are part of the measured time.
    game::Database fresh;
    fresh.Initialize();
    benchmark::DoNotOptimize(fresh.HasKey("b_order_1000000"));
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FreshLoad)->Unit(benchmark::kMicrosecond);

// The load plus the first typed read of every key, which converts each value once.
void BM_FreshLoadAndFirstReads(benchmark::State& state) {
  DataDir dir(MemoryBacked());
  Fill(game::Database::Instance());
  game::Database::Instance().ForceWriteSave();
  // Set before the baseline and the loop, to keep log printing out of the measurement.
  eng::Log::printEnabled = false;
  uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    game::Database fresh;
    fresh.Initialize();
    // Restarts for every fresh store so that the names match Fill's again: stamp_, for instance,
    // begins at 1000000 + 50 + 90 + 90 = 1000230.
    int key = 0;
    auto name = [&key](const char* prefix) { return std::string(prefix) + std::to_string(1000000 + key++); };
    int64_t sum = 0;
    // The default is a null pointer and the result is dereferenced unchecked, so each of these
    // keys must be present and readable as a list. The stacked_c_ reads below have the same
    // precondition.
    for (int i = 0; i < 50; ++i) sum += static_cast<int64_t>(fresh.GetData(name("b_order_"), std::shared_ptr<Workers>())->size());
    // The default's type selects the kind to read, so in each of these loops it has to match what
    // Fill stored.
    for (int i = 0; i < 90; ++i) sum += fresh.GetData(name("harvest_"), false);
    for (int i = 0; i < 90; ++i) sum += fresh.GetData(name("b_level_"), int32_t{0});
    for (int i = 0; i < 90; ++i) sum += fresh.GetData(name("stamp_"), int64_t{0});
    for (int i = 0; i < 90; ++i) sum += static_cast<int64_t>(fresh.GetData(name("saved_diameter_"), 0.0f));
    for (int i = 0; i < 45; ++i) sum += static_cast<int64_t>(fresh.GetData(name("completed_dialog_"), std::string()).size());
    for (int i = 0; i < 25; ++i) sum += fresh.GetData(name("stacked_t_"), eng::DateTime()).Second();
    for (int i = 0; i < 20; ++i) sum += fresh.GetData(name("stacked_c_"), std::shared_ptr<game::StringIntMap>())->Get("wood");
    // Folding every read into one sum gives the optimizer a result it must keep.
    benchmark::DoNotOptimize(sum);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_FreshLoadAndFirstReads)->Unit(benchmark::kMicrosecond);

}  // namespace
