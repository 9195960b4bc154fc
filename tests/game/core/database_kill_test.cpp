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

// The child: a fresh process that goes on from what it loaded, saving as fast as it can, and
// reporting each completed save through the pipe.
[[noreturn]] void SaveUntilKilled(int reportFd) {
  eng::Log::printEnabled = false;
  testing_support::RestartGameState();
  Database& db = Database::Instance();
  int64_t g = db.GetData("generation", int64_t{0});
  for (;;) {
    WriteGeneration(db, ++g);
    if (!db.ForceWriteSave()) _exit(3);
    if (write(reportFd, &g, sizeof g) != static_cast<ssize_t>(sizeof g)) _exit(4);
  }
}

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
  // Kill moments spread from "still loading" to "several saves in".
  std::uniform_int_distribution<int> delayMicros(0, 6000);
  int64_t lastReported = 0;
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
    usleep(static_cast<useconds_t>(delayMicros(rng)));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);
    int64_t g = 0;
    while (read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g)) lastReported = g;
    close(fds[0]);

    Restart();
    eng::LogCapture log;
    Database& db = Database::Instance();
    int64_t loaded = db.GetData("generation", int64_t{0});
    SCOPED_TRACE("kill " + std::to_string(kill) + ", last reported save " + std::to_string(lastReported));
    // The save after the last reported one may have completed just before the kill.
    ASSERT_TRUE(loaded == lastReported || loaded == lastReported + 1) << "loaded generation " << loaded;
    if (loaded > 0) {
      ASSERT_TRUE(IsWholeGeneration(db, loaded)) << "a mix of two saves";
    }
    ASSERT_EQ(log.Count(eng::LogLevel::Error), 0) << log.entries()[0].message;
    lastReported = loaded;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(lastReported, kKills / 4) << "too few saves completed for the kills to mean much";
  RecordProperty("saves", static_cast<int>(lastReported));
  RecordProperty("seconds", std::to_string(seconds));
}

}  // namespace
