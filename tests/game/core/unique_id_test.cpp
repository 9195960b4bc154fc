// The id allocator behind base-world save keys, and the play-mode guard on setting an id.
#include <gtest/gtest.h>

#include "common/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "game/core/unique_id.h"

namespace {

using game::UniqueID;

TEST(UniqueID, AllocatorCoversAllBitsAndAvoidsZeroAndUsedIds) {
  // A fixed seed makes the 4000 draws the same on each run, so the bit checks cannot pass on one
  // run and fail by chance on the next.
  UniqueID::random.Seed(7);
  // orBits ends with a 1 for each bit that was ever set, andBits for each bit that was set in
  // every draw. All ones and zero together mean that each bit took both values.
  uint32_t orBits = 0, andBits = ~0u;
  for (int i = 0; i < 4000; ++i) {
    uint32_t v = UniqueID::RandomUInt();
    orBits |= v;
    andBits &= v;
  }
  EXPECT_EQ(orBits, 0xFFFFFFFFu) << "every bit, the two lowest included, must be reachable";
  EXPECT_EQ(andBits, 0u);

  // Replay the sequence with its first draws taken: the allocator skips them.
  UniqueID::random.Seed(11);
  UniqueID::usedIDs.clear();
  for (int i = 0; i < 50; ++i) UniqueID::usedIDs.insert(UniqueID::RandomUInt());
  UniqueID::usedIDs.insert(0);
  UniqueID::random.Seed(11);
  for (int i = 0; i < 200; ++i) {
    uint32_t id = UniqueID::GetFreeID();
    ASSERT_NE(id, 0u);
    ASSERT_EQ(UniqueID::usedIDs.count(id), 0u);
  }
  UniqueID::usedIDs.clear();
}

class UniqueIDComponent : public testing_support::EngineTest {};

TEST_F(UniqueIDComponent, SpecificIdsAreSetOnlyWhilePlaying) {
  auto* id = eng::NewGameObject("Rock")->AddComponent<UniqueID>();
  id->SetSpecificID(4242);
  EXPECT_EQ(id->ID(), 4242u);
  eng::Application::isPlaying = false;
  eng::LogCapture log;
  id->SetSpecificID(7);
  // isPlaying is static, so it goes back to true before the checks: a failing ASSERT leaves the
  // test at once and would skip a later reset.
  eng::Application::isPlaying = true;
  EXPECT_EQ(id->ID(), 4242u);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].message, "Only use in play mode!");
  EXPECT_EQ(log.entries()[0].context, "Rock (UniqueID)");
}

}  // namespace
