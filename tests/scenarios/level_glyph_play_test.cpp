// Combat levels played with the finger: strokes made from the glyph templates the way a person
// draws them, injected through the pointer events, read by the real glyph reader of
// "Game_Scene". Level 0 won by drawing; a stroke strikes exactly the active shields bearing its
// glyph; perfect and plain traces deal their own damage.
#include "scenarios/level_fixture.h"

#include <map>

#include "game/combat/glyph_shield_controller.h"
#include "game/combat/stacked_shield_units.h"
#include "game/glyphs/glyph_reader.h"

namespace {

using game::GlyphShieldController;
using game::UnitController;
using level_fixture::LevelPlay;
using level_fixture::Wave;

// The glyph of the first active shield, or null.
const game::GlyphConfig* FirstVisibleGlyph() {
  for (const GlyphShieldController* shield : GlyphShieldController::ActiveShieldsList())
    if (shield->glyphConfig) return shield->glyphConfig;
  return nullptr;
}

bool HasActiveShieldOf(const UnitController* unit, const std::string& id) {
  for (const GlyphShieldController* shield : GlyphShieldController::ActiveShieldsList())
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
