// The desktop services: consent kept in the save store, analytics as JSON lines only with
// consent, and no rewarded video ever offered.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/file_io.h"
#include "game/core/database.h"
#include "game/services/local_services.h"

namespace {

// Exercises the two services against the real save store and a real file. Since both outlive a
// single run, each test first removes what an earlier one may have left.
TEST(LocalServices, ConsentIsKeptInTheSaveStore) {
  game::LocalAdvertisingService ads;
  game::Database::Instance().RemoveData(game::LocalAdvertisingService::CONSENT_KEY);
  EXPECT_FALSE(ads.HasConsent());
  ads.SetConsent(true);
  EXPECT_TRUE(ads.HasConsent());
  EXPECT_TRUE(game::Database::Instance().IsPersisted(game::LocalAdvertisingService::CONSENT_KEY));
  EXPECT_FALSE(ads.IsRewardedVideoAvailable("construction_skip"));
  bool called = false;
  ads.ShowRewardedVideo("construction_skip", [&](bool) { called = true; });
  // The callback is not called even to report failure, so a caller must check availability first
  // and not wait for an answer.
  EXPECT_FALSE(called);
}

TEST(LocalServices, AnalyticsAppendsJsonLinesOnlyWithConsent) {
  eng::RemoveFile(game::LocalAnalyticsService::FilePath());
  game::LocalAnalyticsService analytics;
  analytics.Initialize();
  analytics.LogEvent("ignored");
  // Without consent the event is dropped before any file is created, not written and filtered
  // later.
  EXPECT_FALSE(eng::FileExists(game::LocalAnalyticsService::FilePath()));
  analytics.SetConsent(true);
  // The byte 0xff is not valid anywhere in UTF-8, and the JSON library refuses such text by
  // default when writing. The event must still come out as a line that parses.
  analytics.LogEvent("level_complete", {{"level", "3"}, {"name", "bad \xff byte"}});
  analytics.LogEvent("player_level_up", {{"level", "2"}});
  auto text = eng::ReadFile(game::LocalAnalyticsService::FilePath());
  ASSERT_TRUE(text.has_value());
  std::vector<std::string> lines;
  // Only text closed by a newline is counted, so a last line without one would be missing from the
  // total of 2.
  for (size_t start = 0, nl; (nl = text->find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text->substr(start, nl - start));
  ASSERT_EQ(lines.size(), 2u);
  auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["event"], "level_complete");
  EXPECT_EQ(first["params"]["level"], "3");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "player_level_up");
}

}  // namespace
