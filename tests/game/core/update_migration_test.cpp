// Version migrations: the comparison of dotted versions and when each migration runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/platform/application.h"
#include "game/core/update_migration_controller.h"
#include "game/core/update_migration_utility.h"

namespace {

using namespace game;

TEST(UpdateMigrationUtility, ComparesPartByPartWithAbsentPartsLowest) {
  struct Case {
    const char* current;
    const char* old;
    bool newer, newerOrSame;
  };
  const Case cases[] = {
      {"1.1", "1.0", true, true},        {"1.0", "1.0", false, true},      {"1.0", "1.1", false, false},
      {"1.10", "1.9", true, true},       {"2.0", "1.99.99.99", true, true}, {"1.2.0", "1.2", true, true},
      {"1.2", "1.2.0", false, false},    {"1.2.0.1", "1.2.0", true, true}, {"0.0.1", "0.0.0.9", true, true},
      {"0.1.0", "0.0.1", true, true},
      // Not versions: never newer, so a damaged stored text runs no migration.
      {"1", "0.9", false, false},        {"1.2.3.4.5", "1.0", false, false}, {"1.x", "1.0", false, false},
      {"1.1", "", false, false},         {"1..1", "1.0", false, false},     {"1.1-beta", "1.0", false, false},
  };
  eng::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.current) + " vs " + c.old);
    EXPECT_EQ(UpdateMigrationUtility::IsVersionNewer(c.current, c.old), c.newer);
    EXPECT_EQ(UpdateMigrationUtility::IsVersionNewerOrSame(c.current, c.old), c.newerOrSame);
  }
}

class MigrateTest : public testing_support::SaveTest {
 protected:
  // The version and the migration list are static, so both are saved before they are replaced. The
  // new actions capture this fixture and must not stay in the list once it is destroyed.
  void SetUp() override {
    SaveTest::SetUp();
    savedVersion_ = eng::Application::version;
    savedMigrations_ = UpdateMigrationController::migrations;
    UpdateMigrationController::migrations = {
        {"1.0.5", [this] { ran.push_back("1.0.5"); }},
        {"1.1", [this] { ran.push_back("1.1"); }},
        {"1.3", [this] { ran.push_back("1.3"); }},
    };
  }
  void TearDown() override {
    eng::Application::version = savedVersion_;
    UpdateMigrationController::migrations = savedMigrations_;
    SaveTest::TearDown();
  }
  // The text (none) is the fallback for a missing key, so a version that was not stored shows up
  // as a readable mismatch.
  static std::string Stored() { return Db().GetData(UpdateMigrationUtility::VERSION_KEY, std::string("(none)")); }

  std::vector<std::string> ran;

 private:
  std::string savedVersion_;
  std::vector<UpdateMigrationController::Migration> savedMigrations_;
};

TEST_F(MigrateTest, AFirstStartRunsNothingAndStoresTheVersion) {
  eng::Application::version = "1.1";
  UpdateMigrationController::Migrate();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(Stored(), "1.1");
  EXPECT_TRUE(Db().IsPersisted(UpdateMigrationUtility::VERSION_KEY));
}

TEST_F(MigrateTest, AnUpdateRunsTheMigrationsItCrossesOnce) {
  // With 1.0 stored and 1.1 starting, a migration runs if it is newer than 1.0 and not newer than
  // 1.1: 1.0.5 and 1.1 qualify, 1.3 lies beyond the application.
  Db().SetData(UpdateMigrationUtility::VERSION_KEY, std::string("1.0"), true);
  eng::Application::version = "1.1";
  UpdateMigrationController::Migrate();
  EXPECT_EQ(ran, (std::vector<std::string>{"1.0.5", "1.1"}));
  EXPECT_EQ(Stored(), "1.1");

  // The first run stored 1.1, and neither 1.0.5 nor 1.1 is newer than that.
  UpdateMigrationController::Migrate();
  EXPECT_EQ(ran.size(), 2u) << "starting 1.1 again runs nothing";
}

TEST_F(MigrateTest, ADowngradeRunsNothingAndStoresTheApplicationsVersion) {
  Db().SetData(UpdateMigrationUtility::VERSION_KEY, std::string("1.3"), true);
  eng::Application::version = "1.1";
  UpdateMigrationController::Migrate();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(Stored(), "1.1");
}

TEST_F(MigrateTest, AFailingMigrationStopsWhereItFailed) {
  // Index 1 is the 1.1 migration. 1.0.5 runs first and its version is stored before 1.1 throws, so
  // the stored text marks the last step that finished, and 1.3 is not reached.
  UpdateMigrationController::migrations[1].action = [] { throw std::runtime_error("disk full"); };
  Db().SetData(UpdateMigrationUtility::VERSION_KEY, std::string("1.0"), true);
  eng::Application::version = "1.3";
  EXPECT_THROW(UpdateMigrationController::Migrate(), std::runtime_error);
  EXPECT_EQ(ran, (std::vector<std::string>{"1.0.5"}));
  EXPECT_EQ(Stored(), "1.0.5") << "the next start retries from the failed migration";
}

}  // namespace
