// A game killed at any moment, mid-save included, loads the last completed save or the one
// before it: never a torn file, never an empty store once anything was saved.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/core/database.h"

namespace {

using game::Database;
using testing_support::SaveTest;

struct Slot {
  int32_t level = 0;
  int64_t stamp = 0;
};

}  // namespace

template <>
struct game::SaveRecord<Slot> {
  static constexpr auto fields = std::make_tuple(game::SaveField("level", &Slot::level), game::SaveField("stamp", &Slot::stamp));
};

namespace {

// Every value is derived from the generation, so a load shows whether it is one whole save.
void WriteGeneration(Database& db, int64_t g) {
  db.SetData("generation", g, true);
  db.SetData("sc_wallet", g * 1'000'003, true);
  db.SetData("last_played_scene", "scene-" + std::to_string(g), true);
  auto slots = std::make_shared<std::vector<Slot>>();
  for (int i = 0; i < 40; ++i) slots->push_back(Slot{static_cast<int32_t>(g + i), g * 7 + i});
  db.SetData("all_slot_data_instance", slots, true);
  // A few kilobytes, so that kills land inside the writes too.
  db.SetData("padding", std::string(4096, static_cast<char>('a' + g % 26)), true);
}

bool IsWholeGeneration(Database& db, int64_t g) {
  if (db.GetData("sc_wallet", int64_t{-1}) != g * 1'000'003) return false;
  if (db.GetData("last_played_scene", "") != "scene-" + std::to_string(g)) return false;
  auto slots = db.GetData("all_slot_data_instance", std::shared_ptr<std::vector<Slot>>());
  if (!slots || slots->size() != 40) return false;
  for (int i = 0; i < 40; ++i)
    if ((*slots)[i].level != g + i || (*slots)[i].stamp != g * 7 + i) return false;
  return db.GetData("padding", "") == std::string(4096, static_cast<char>('a' + g % 26));
}

// The child: a fresh process that goes on from what it loaded, saving as fast as it can. It reports
// the generation it loaded, then each completed save, through the pipe.
[[noreturn]] void SaveUntilKilled(int reportFd) {
  eng::Log::printEnabled = false;
  testing_support::RestartGameState();
  Database& db = Database::Instance();
  int64_t g = db.GetData("generation", int64_t{0});
  for (;;) {
    if (write(reportFd, &g, sizeof g) != static_cast<ssize_t>(sizeof g)) _exit(4);
    WriteGeneration(db, ++g);
    if (!db.ForceWriteSave()) _exit(3);
  }
}

bool ReadReport(int fd, int64_t& g) { return read(fd, &g, sizeof g) == static_cast<ssize_t>(sizeof g); }

// A process kill leaves the page cache intact, so what matters here is the order of writes and
// renames, not the disk: memory-backed storage makes saves fast enough for kills to land in every
// phase of a save within a short test.
class DatabaseKillTest : public SaveTest {
 protected:
  void SetUp() override {
    previousDir_ = eng::Application::persistentDataPath();
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    dir_ = (base / ("glyphward-kill-" + std::to_string(getpid()))).string();
    eng::Application::SetPersistentDataPath(dir_);
    SaveTest::SetUp();
  }
  void TearDown() override {
    SaveTest::TearDown();
    eng::Application::SetPersistentDataPath(previousDir_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string previousDir_, dir_;
};

TEST_F(DatabaseKillTest, AKilledSaveNeverLosesTheLastCompletedOne) {
  constexpr int kKills = 220;
  std::mt19937 rng(1234);
  int64_t lastCompleted = 0;
  double saveMicros = 200.0;  // measured as the children run
  const auto start = std::chrono::steady_clock::now();
  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      SaveUntilKilled(fds[1]);
    }
    close(fds[1]);
    // Kill after 0 to 2 completed saves, at a random point of the save under way, so that the
    // kills cover every step of a save however fast this machine writes.
    int64_t g = 0;
    ASSERT_TRUE(ReadReport(fds[0], g)) << "the child died while loading";
    ASSERT_EQ(g, lastCompleted) << "the child loaded another generation than the test did";
    const int waitFor = std::uniform_int_distribution<int>(0, 2)(rng);
    for (int i = 0; i < waitFor; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      ASSERT_TRUE(ReadReport(fds[0], g));
      lastCompleted = g;
      saveMicros = 0.8 * saveMicros + 0.2 * std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    usleep(static_cast<useconds_t>(std::uniform_real_distribution<double>(0.0, 1.2)(rng) * saveMicros));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);
    // A report names the generation a save started from, so the last one is the last completed save.
    while (ReadReport(fds[0], g)) lastCompleted = g;
    close(fds[0]);

    Restart();
    eng::LogCapture log;
    Database& db = Database::Instance();
    int64_t loaded = db.GetData("generation", int64_t{0});
    SCOPED_TRACE("kill " + std::to_string(kill) + ", last completed save " + std::to_string(lastCompleted));
    // The save under way may have completed just before the kill.
    ASSERT_TRUE(loaded == lastCompleted || loaded == lastCompleted + 1) << "loaded generation " << loaded;
    if (loaded > 0) {
      ASSERT_TRUE(IsWholeGeneration(db, loaded)) << "a mix of two saves";
    }
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 0) << log.entries()[0].message;
    lastCompleted = loaded;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(lastCompleted, kKills / 2) << "too few saves completed for the kills to mean much";
  RecordProperty("saves", static_cast<int>(lastCompleted));
  RecordProperty("seconds", std::to_string(seconds));
}

}  // namespace
