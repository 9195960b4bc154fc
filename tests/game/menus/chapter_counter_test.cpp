// The chapter strip: the chapter number, the marks of completed levels, boss nodes, and the
// one-node slide after a victory. Plays on the shipped levels (levels 4 and 9 are boss levels).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/core/scene_cache.h"
#include "game/menus/chapter_counter.h"

namespace {

using game::ChapterCounter;
using game::ChapterCounterNode;

// Builds small chapter strips by hand and checks what they show and where they come to rest. A
// strip is a counter on a root object whose container holds the level nodes and the completion
// marks. The tests set the stored level index through SceneCache, then read texts and active
// flags, or call Refresh and follow the container's x. The index counts from 0 while the texts
// count from 1, and it has to be set before the strip is built or refreshed for the strip to show
// it.
class ChapterCounterTest : public testing_support::SaveTest {
 protected:
  struct Strip {
    ChapterCounter* counter = nullptr;
    std::vector<ChapterCounterNode*> nodes;
    std::vector<eng::GameObject*> notes;
  };

  // A strip of `nodeCount` nodes 100 units apart with two completion marks.
  static Strip MakeStrip(int nodeCount) {
    // The counter is added before its fields are filled in, and the scope spans both. The first
    // test reads the chapter text right after this returns, without calling Refresh, so the strip
    // has to have filled itself in by then.
    eng::ConstructionScope scope;
    Strip strip;
    eng::GameObject* root = eng::NewGameObject("Counter");
    eng::GameObject* container = eng::NewGameObject("Container", root->transform());
    strip.counter = root->AddComponent<ChapterCounter>();
    strip.counter->ChapterContainer = container->transform();
    // The chapter text hangs on the root, not on the container, so it stays put while the
    // container slides with its nodes and marks.
    strip.counter->CurrentLevel = eng::CreateText(root->transform(), "Chapter", "");
    for (int i = 0; i < 2; ++i) {
      strip.notes.push_back(eng::NewGameObject("Note", container->transform()));
      strip.counter->CompleteNotes.emplace_back(strip.notes.back());
    }
    for (int i = 0; i < nodeCount; ++i) {
      eng::GameObject* go = eng::NewGameObject("Node", container->transform());
      // This gap is the distance the slide tests expect: an animated refresh starts with the
      // container at its resting x plus 100.
      go->transform()->localPosition = eng::Vec3(100.0f * static_cast<float>(i), 0.0f, 0.0f);
      auto* node = go->AddComponent<ChapterCounterNode>();
      node->LevelNumber = eng::CreateText(go->transform(), "Number", "");
      node->BossIcon = eng::NewGameObject("Boss", go->transform());
      strip.counter->Nodes.emplace_back(node);
      strip.nodes.push_back(node);
    }
    return strip;
  }
  // Number and boss icon are checked together, so a node that shows both, or neither, fails here
  // and in ShowsBoss.
  static bool Shows(const ChapterCounterNode* node, const std::string& number) {
    return node->LevelNumber->gameObject()->activeSelf() && node->LevelNumber->text == number &&
           !node->BossIcon->activeSelf();
  }
  static bool ShowsBoss(const ChapterCounterNode* node) {
    return node->BossIcon->activeSelf() && !node->LevelNumber->gameObject()->activeSelf();
  }
};

TEST_F(ChapterCounterTest, ShowsTheCurrentChapterItsCompletedLevelsAndBosses) {
  struct Case {
    int current;
    const char* chapter;
    int notesShown;
    std::vector<std::string> nodes;  // "boss" for a boss node
  };
  // Node i stands for level index current + i. From index 1 the nodes cover indices 1 to 5, so
  // index 4 puts the boss in fourth place and the last node reads 6. Marks follow the completed
  // levels but stop at the two there are, so index 5 shows 2.
  const Case cases[] = {
      {0, "Chapter 1", 0, {"1", "2", "3", "4", "boss"}},
      {1, "Chapter 2", 1, {"2", "3", "4", "boss", "6"}},
      {5, "Chapter 6", 2, {"6", "7", "8", "9", "boss"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    game::SceneCache::Instance().SetCurrentLevelIndex(c.current);
    Strip strip = MakeStrip(5);
    EXPECT_EQ(strip.counter->CurrentLevel->text, c.chapter);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(strip.notes[i]->activeSelf(), i < c.notesShown) << "note " << i;
    for (size_t i = 0; i < c.nodes.size(); ++i) {
      if (c.nodes[i] == "boss") {
        EXPECT_TRUE(ShowsBoss(strip.nodes[i])) << "node " << i;
      } else {
        EXPECT_TRUE(Shows(strip.nodes[i], c.nodes[i])) << "node " << i;
      }
    }
    eng::Destroy(strip.counter->gameObject());
    Step();
  }
}

TEST_F(ChapterCounterTest, AnimatedRefreshSlidesTheStripInByOneNode) {
  Strip strip = MakeStrip(5);
  eng::Transform* container = strip.counter->ChapterContainer.Get();
  game::SceneCache::Instance().SetCurrentLevelIndex(1);
  strip.counter->Refresh(true, 0.2f);
  EXPECT_EQ(strip.counter->CurrentLevel->text, "Chapter 2");
  EXPECT_FLOAT_EQ(container->localPosition.x, 100.0f) << "starts one node further on";
  // The slide runs from 100 to 0 after the 0.2 s delay, so at the end of the delay the container
  // must not even be halfway.
  StepSeconds(0.2);
  EXPECT_GT(container->localPosition.x, 50.0f) << "waits out its delay";
  StepSeconds(0.35);
  EXPECT_FLOAT_EQ(container->localPosition.x, 0.0f);

  // A second victory during the slide still comes to rest at the strip's place.
  strip.counter->Refresh(true, 0.0f);
  // The second refresh comes in part-way. If it took the container's x at that moment for the
  // resting place, the strip would stop short of 0.
  StepSeconds(0.1);
  strip.counter->Refresh(true, 0.0f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(container->localPosition.x, 0.0f);
}

TEST_F(ChapterCounterTest, ACentredStripRestsWithWhatItShowsCentredAndSlidesBackThere) {
  // Marks one and two nodes left of the current level, nodes at 0 .. 400.
  struct Case {
    int current;
    float rest;
  };
  // The rest is minus the middle of what is shown. At index 0 no mark shows and 0 to 400 has its
  // middle at 200; at index 1 one mark widens it to -100 to 400, middle 150; at index 5 both marks
  // give -200 to 400, middle 100.
  for (const Case& c : {Case{0, -200.0f}, Case{1, -150.0f}, Case{5, -100.0f}}) {
    SCOPED_TRACE(c.current);
    game::SceneCache::Instance().SetCurrentLevelIndex(c.current);
    Strip strip = MakeStrip(5);
    for (int i = 0; i < 2; ++i) strip.notes[i]->transform()->localPosition = eng::Vec3(-100.0f * (i + 1), 0.0f, 0.0f);
    strip.counter->CentreShown = true;
    eng::Transform* container = strip.counter->ChapterContainer.Get();
    strip.counter->Refresh(false, 0.0f);
    EXPECT_FLOAT_EQ(container->localPosition.x, c.rest);
    strip.counter->Refresh(true, 0.0f);
    EXPECT_FLOAT_EQ(container->localPosition.x, c.rest + 100.0f) << "starts one node further on";
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(container->localPosition.x, c.rest);
    eng::Destroy(strip.counter->gameObject());
    Step();
  }
}

TEST_F(ChapterCounterTest, AStripOfOneNodeDoesNotSlide) {
  // A single node has no neighbour, so there is no gap to slide by. No level index is set here, so
  // the expected "1" relies on a new save starting at index 0.
  Strip strip = MakeStrip(1);
  strip.counter->Refresh(true, 0.0f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(strip.counter->ChapterContainer->localPosition.x, 0.0f);
  EXPECT_EQ(strip.nodes[0]->LevelNumber->text, "1");
}

}  // namespace
