// Combat levels played with the finger: strokes made from the glyph templates the way a person
// draws them, injected through the pointer events, read by the real glyph reader of
// "Game_Scene". Level 0 won by drawing; a stroke strikes exactly the active shields bearing its
// glyph, once, also when a stack brings forward another shield of that glyph; perfect and plain
// traces deal their own damage; a dialog holds a stroke already under way.
#include "scenarios/level_fixture.h"

#include <map>

#include "engine/core/live.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/stacked_shield_units.h"
#include "game/glyphs/glyph_reader.h"
#include "game/presentation/dialog_panel_controller.h"

namespace {

using game::GlyphShieldController;
using game::UnitController;
using level_fixture::LevelPlay;
using level_fixture::Wave;

// The glyph of the first active shield, or null.
const game::GlyphConfig* FirstVisibleGlyph() {
  for (const GlyphShieldController* shield : eng::Live<GlyphShieldController>())
    if (shield->glyphConfig) return shield->glyphConfig;
  return nullptr;
}

bool HasActiveShieldOf(const UnitController* unit, const std::string& id) {
  for (const GlyphShieldController* shield : eng::Live<GlyphShieldController>())
    if (shield->unitController == unit && shield->glyphConfig && shield->glyphConfig->Id == id) return true;
  return false;
}

class LevelGlyphPlay : public LevelPlay {
 public:
  // Every stroke the reader recognised, with its score.
  void ListenToReader() {
    game::GlyphReader* reader = game::GlyphReader::Instance();
    ASSERT_NE(reader, nullptr);
    reader->OnGlyphTriggered.Add([this](const std::string& id, float score) { triggered.emplace_back(id, score); });
  }
  std::vector<std::pair<std::string, float>> triggered;
};

TEST_F(LevelGlyphPlay, LevelZeroIsWonByTracingTheShieldsGlyphs) {
  Play(0);
  const bool won = StepUntil(
      [&] {
        DismissDialogs();
        if (const game::GlyphConfig* glyph = FirstVisibleGlyph()) Draw(*glyph, game::StrokeProfile::Skilled());
        return !events.empty() && (events.back() == "won" || events.back() == "lost");
      },
      300.0);
  ASSERT_TRUE(won);
  EXPECT_EQ(events.back(), "won");
  EXPECT_TRUE(controller->IsLevelComplete());
}

TEST_F(LevelGlyphPlay, AStrokeStrikesEveryActiveShieldOfItsGlyphAndNoOther) {
  // A cycle unit bears all three glyphs, only its front one active; the others bear one each.
  PlayCustom({Wave({"cycle", "melee"}, {1, 3}, {"caret", "v", "line_h"}, 0.2f)});
  ListenToReader();
  ASSERT_TRUE(StepUntil([&] { return controller->EnemyControllers().size() == 4; }));
  StepSeconds(1.0);  // every entrance over
  std::vector<UnitController*> units;
  for (const auto& ref : controller->EnemyControllers()) {
    units.push_back(ref.Get());
    ref->HPController->OverrideHP(100000, true, true);  // nobody dies of the test
  }
  auto* cycle = dynamic_cast<game::CycleUnitController*>(units[0]);
  ASSERT_NE(cycle, nullptr);

  // The glyph behind the cycle unit's front shield, then its front glyph.
  const std::string behind = cycle->Glyphs[1]->Id;
  for (const std::string& id : {behind, std::string(cycle->Glyphs[0]->Id)}) {
    SCOPED_TRACE(id);
    std::map<const UnitController*, bool> meant;
    std::map<const UnitController*, int> hpBefore;
    bool anyMeant = false;
    for (const UnitController* u : units) {
      meant[u] = HasActiveShieldOf(u, id);
      anyMeant = anyMeant || meant[u];
      hpBefore[u] = u->HPController->GetCurrentHP();
    }
    triggered.clear();
    Draw(*game::GlyphReader::GetGlyph(id), game::StrokeProfile::Exact());
    if (anyMeant) {
      ASSERT_EQ(triggered.size(), 1u);
      EXPECT_EQ(triggered[0].first, id);
    } else {
      EXPECT_TRUE(triggered.empty()) << "a glyph on no active shield is not even recognised";
    }
    for (const UnitController* u : units)
      EXPECT_EQ(u->HPController->GetCurrentHP() < hpBefore[u], meant[u]) << u->gameObject()->name;
  }
}

// A stacked unit brings its next shield forward while a strike is being dealt; when that shield
// bears the same glyph it waits for the next stroke.
TEST_F(LevelGlyphPlay, OneStrokeStrikesAStackedUnitOnceWhenItsNextShieldRepeatsTheGlyph) {
  struct Case {
    const char* unit;
    float powerScale;  // low enough for a knight to lose its front shield to one strike
  };
  for (const Case& c : {Case{"cycle", 1.0f}, Case{"armored", 0.4f}}) {
    SCOPED_TRACE(c.unit);
    TearDown();
    SetUp();
    game::WaveData wave = Wave({c.unit}, {1}, {"caret", "caret", "caret"});
    wave.PowerScale = c.powerScale;
    PlayCustom({wave});
    ASSERT_TRUE(StepUntil([&] { return controller->EnemyControllers().size() == 1; }));
    StepSeconds(1.0);  // the entrance over
    const eng::Ref<game::StackedShieldUnit> stack(dynamic_cast<game::StackedShieldUnit*>(controller->EnemyControllers()[0].Get()));
    ASSERT_TRUE(stack);
    ASSERT_EQ(stack->shields.size(), 3u);
    const int hp = stack->HPController->GetCurrentHP();
    int strikes = 0;
    const eng::ListenerToken token =
        GlyphShieldController::onShieldHit.Add([&](UnitController*, int, game::GlyphConfig*, float) { ++strikes; });
    Draw(*game::GlyphReader::GetGlyph("caret"), game::StrokeProfile::Exact());
    GlyphShieldController::onShieldHit.Remove(token);
    EXPECT_EQ(strikes, 1) << "one stroke, one strike";
    ASSERT_TRUE(stack) << "struck down by one stroke";
    EXPECT_LT(stack->HPController->GetCurrentHP(), hp);
    EXPECT_TRUE(HasActiveShieldOf(stack.Get(), "caret")) << "the next shield is up for the next stroke";
  }
}

TEST_F(LevelGlyphPlay, AStrokeUnderWayWhenADialogOpensIsNotRead) {
  PlayCustom({Wave({"melee"}, {1})});
  ListenToReader();
  int failed = 0;
  game::GlyphReader::Instance()->OnGlyphFailed.Add([&] { ++failed; });
  ASSERT_TRUE(StepUntil([&] { return controller->EnemyControllers().size() == 1; }));
  StepSeconds(1.0);
  UnitController* unit = controller->EnemyControllers()[0].Get();
  const int hp = unit->HPController->GetCurrentHP();

  noise.Draw(game::GlyphReader::GetGlyph("caret")->Points, game::StrokeProfile::Exact(), eng::Vec2(540.0f, 620.0f),
             320.0f, false, stroke);
  eng::Input::QueueTouch(0, eng::TouchPhase::Began, stroke.front());
  Step();
  for (size_t i = 1; i < stroke.size(); ++i) {
    if (i == stroke.size() / 2) game::DialogPanelController::Instance()->PlayDialog("Dialog_draw_1");
    eng::Input::QueueTouch(0, eng::TouchPhase::Moved, stroke[i]);
    Step();
  }
  ASSERT_TRUE(game::DialogPanelController::IsShowing());
  eng::Input::QueueTouch(0, eng::TouchPhase::Ended, stroke.back());
  Step();
  EXPECT_TRUE(triggered.empty());
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(unit->HPController->GetCurrentHP(), hp) << "the held battle took a strike";
}

TEST_F(LevelGlyphPlay, PerfectAndPlainTracesDealTheirOwnDamage) {
  PlayCustom({Wave({"melee"}, {1}, {"triangle"})});
  ListenToReader();
  ASSERT_TRUE(StepUntil([&] { return controller->EnemyControllers().size() == 1; }));
  StepSeconds(1.0);
  UnitController* unit = controller->EnemyControllers()[0].Get();
  unit->HPController->OverrideHP(100000, true, true);
  const game::GlyphConfig* glyph = game::GlyphReader::GetGlyph("triangle");
  ASSERT_NE(glyph, nullptr);
  ASSERT_GT(glyph->GetRealPerfectDamage(), glyph->GetRealDamage());

  bool sawPerfect = false, sawPlain = false;
  for (int attempt = 0; attempt < 40 && !(sawPerfect && sawPlain); ++attempt) {
    const int before = unit->HPController->GetCurrentHP();
    triggered.clear();
    Draw(*glyph, sawPerfect ? game::StrokeProfile::Novice() : game::StrokeProfile::Exact());
    if (triggered.empty()) continue;  // a rough stroke that was not recognised at all
    const bool perfect = triggered[0].second >= glyph->GetPerfectThreshold();
    EXPECT_EQ(before - unit->HPController->GetCurrentHP(),
              perfect ? glyph->GetRealPerfectDamage() : glyph->GetRealDamage())
        << "score " << triggered[0].second;
    (perfect ? sawPerfect : sawPlain) = true;
  }
  EXPECT_TRUE(sawPerfect);
  EXPECT_TRUE(sawPlain);
}

}  // namespace
