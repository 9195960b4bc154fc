// A busy wave in the real "Game_Scene": the front shield of every stack shows whole, the shields
// waiting behind it read as secondary, and no shield reaches the counters and buttons at the top;
// a boss level's last wave is announced and its boss strides in before it fights.
#include "scenarios/level_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/boss_unit_controller.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_controller.h"
#include "game/combat/stacked_shield_units.h"
#include "game/data/data_loader.h"
#include "game/menus/wave_hud.h"
#include "game/worldui/context_ui_controller.h"

namespace {

using level_fixture::kTestLevel;
using level_fixture::LevelPlay;
using level_fixture::Wave;

// Where a renderer's box lands on screen, in pixels.
eng::Rect OnScreen(const eng::SpriteRenderer& renderer) {
  const eng::Camera* camera = eng::Camera::main();
  const eng::Bounds b = renderer.bounds();
  const eng::Vec3 lo = camera->WorldToScreenPoint(b.min()), hi = camera->WorldToScreenPoint(b.max());
  return eng::Rect{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

float Overlap(const eng::Rect& a, const eng::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

class BusyWave : public LevelPlay {
 public:
  void KeepEveryoneAlive() {
    if (game::HeroController* hero = game::HeroController::Instance()) hero->HPController->OverrideHP(1000000, true, true);
    for (const auto& ref : controller->EnemyControllers())
      if (game::UnitController* unit = ref.Get()) unit->HPController->OverrideHP(1000000, true, true);
  }
  // The counters and buttons along the top of the screen.
  static std::vector<eng::Rect> TopOfScreen() {
    std::vector<eng::Rect> rects;
    for (const game::WaveHUD* hud : eng::FindObjectsOfType<game::WaveHUD>(false))
      rects.push_back(eng::RectOf(hud)->screenRect());
    for (const eng::Button* button : eng::FindObjectsOfType<eng::Button>(false))
      if (button->gameObject()->activeInHierarchy()) rects.push_back(eng::RectOf(button)->screenRect());
    return rects;
  }
};

TEST_F(BusyWave, FrontShieldsShowWholeAndNoShieldReachesTheTopOfTheScreen) {
  PlayCustom({Wave({"armored", "cycle", "boss", "melee"}, {1, 2, 1, 2}, {"caret", "rectangle", "v", "line_h"}, 0.2f)});
  ASSERT_TRUE(StepUntil([&] { return controller->EnemyControllers().size() == 6; }));
  KeepEveryoneAlive();
  StepSeconds(2.0);  // the boss's strides are over
  const std::vector<eng::Rect> top = TopOfScreen();
  ASSERT_GE(top.size(), 3u);  // the wave counter, "Menu" and the settings gear
  int stacks = 0;
  for (int frame = 0; frame < 240; ++frame) {  // four seconds of walking, lunging and striking
    Step();
    if (frame % 20) continue;
    SCOPED_TRACE(frame);
    for (const game::GlyphShieldController* shield : eng::FindObjectsOfType<game::GlyphShieldController>(false)) {
      const eng::SpriteRenderer* plate = shield->Shield.Get();
      ASSERT_NE(plate, nullptr);
      for (const eng::Rect& r : top)
        EXPECT_EQ(Overlap(OnScreen(*plate), r), 0.0f) << "a shield under the counters";
    }
    for (const auto& ref : controller->EnemyControllers()) {
      const auto* unit = dynamic_cast<const game::StackedShieldUnit*>(ref.Get());
      if (!unit || unit->shields.size() < 2) continue;
      ++stacks;
      const game::GlyphShieldController* front = unit->shields.front().Get();
      ASSERT_TRUE(front && front->Active());
      const eng::Rect frontRect = OnScreen(*front->Shield);
      for (size_t k = 1; k < unit->shields.size(); ++k) {
        const game::GlyphShieldController* waiting = unit->shields[k].Get();
        ASSERT_NE(waiting, nullptr);
        EXPECT_FALSE(waiting->Active());
        EXPECT_FALSE(waiting->Sprite->enabled()) << "a waiting shield shows no glyph";
        EXPECT_LT(waiting->Shield->sortingOrder, front->Shield->sortingOrder);
        EXPECT_FLOAT_EQ(waiting->Shield->color.a, 1.0f) << "darkened, not a see-through ring";
        EXPECT_LT(waiting->Shield->color.r + waiting->Shield->color.g, front->Shield->color.r + front->Shield->color.g);
        EXPECT_LT(Overlap(OnScreen(*waiting->Shield), frontRect), 0.1f * frontRect.width * frontRect.height)
            << "the front shield shows whole";
      }
    }
  }
  EXPECT_GT(stacks, 0);
}

// The shields are drawn by the overlay view, after the damage numbers' layer and before the HUD.
TEST_F(BusyWave, ShieldsDrawOverTheDamageNumbersAndUnderTheHud) {
  PlayCustom({Wave({"melee"}, {1}, {"caret"})});
  ASSERT_TRUE(StepUntil([&] { return controller->EnemyControllers().size() == 1; }));
  const eng::Camera* world = eng::Camera::main();
  const eng::Camera* overlay = nullptr;
  for (const eng::Camera* camera : eng::Camera::allCameras())
    if (camera->overlaysUi) overlay = camera;
  ASSERT_TRUE(world && overlay);
  int drawn = 0;
  for (const game::GlyphShieldController* shield : eng::FindObjectsOfType<game::GlyphShieldController>(false))
    for (const eng::SpriteRenderer* r : {shield->Shield.Get(), shield->Sprite.Get()}) {
      ASSERT_NE(r, nullptr);
      const uint32_t bit = 1u << r->gameObject()->layer;
      EXPECT_TRUE(overlay->cullingMask & bit);
      EXPECT_FALSE(world->cullingMask & bit) << "drawn once, by the overlay view";
      ++drawn;
    }
  EXPECT_EQ(drawn, 2);
  const game::ContextUIController* context = game::ContextUIController::Instance();
  ASSERT_TRUE(context && context->ParentFirstSiblings);
  const auto* numbers = context->ParentFirstSiblings->GetComponent<eng::Canvas>();
  ASSERT_TRUE(numbers && numbers->overrideSorting);
  EXPECT_LT(numbers->sortingOrder, overlay->overlaysUiBelowOrder);
  const auto* hud = eng::FindWithTag("Canvas")->GetComponent<eng::Canvas>();
  EXPECT_GE(hud->sortingOrder, overlay->overlaysUiBelowOrder);
}

TEST_F(BusyWave, ABossWaveIsAnnouncedAndItsBossStridesInBeforeItFights) {
  game::LevelData level;
  level.Index = kTestLevel;
  level.BossLevel = true;
  level.WaveData = {Wave({"melee"}, {1}), Wave({"boss"}, {1}, {"caret", "rectangle", "v", "line_h"})};
  game::DataLoader::Instance().LevelData.GetOrAdd(kTestLevel) = level;
  Play(kTestLevel);
  game::WaveHUD* hud = eng::FindObjectOfType<game::WaveHUD>();
  ASSERT_TRUE(hud && hud->WaveCounter && hud->BossBanner);
  const std::string bossText = game::DataLoader::Instance().GetLocalized(game::WaveHUD::BOSS_WAVE_KEY);
  ASSERT_TRUE(StepUntil([&] { return !controller->EnemyControllers().empty(); }));
  EXPECT_NE(hud->WaveCounter->text, bossText) << "the first wave is a plain one";
  EXPECT_FALSE(hud->BossBanner->activeSelf());
  const eng::Color plainColor = hud->WaveCounter->color;

  ASSERT_TRUE(KillNextUnit());
  ASSERT_TRUE(StepUntil([&] { return std::find(events.begin(), events.end(), "start 1") != events.end(); }));
  EXPECT_EQ(hud->WaveCounter->text, bossText);
  EXPECT_NE(hud->WaveCounter->color.r, plainColor.r);
  EXPECT_FALSE(hud->BossBanner->activeSelf()) << "not under the boost choice";

  ASSERT_TRUE(StepUntil([&] { return !controller->EnemyControllers().empty(); }));
  auto* boss = dynamic_cast<game::BossUnitController*>(controller->EnemyControllers()[0].Get());
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(hud->BossBanner->activeSelf()) << "announced as it strides in";
  game::HeroController::Instance()->HPController->OverrideHP(1000000, true, true);
  EXPECT_TRUE(boss->IsEntering());
  EXPECT_EQ(boss->shields.size(), 4u);
  EXPECT_LE(boss->TargetPosition.y, boss->HighestStand + 1e-4f) << "on the front of the field, under the counters";
  const float standAt = boss->TargetPosition.x;
  EXPECT_GT(boss->transform()->position().x, standAt + 5.0f) << "it starts further off than a plain unit";
  float previous = boss->transform()->position().x;
  StepUntil([&] {
    const float x = boss->transform()->position().x;
    EXPECT_LE(x, previous + 1e-4f) << "it only ever strides towards the hero while it enters";
    previous = x;
    return !boss->IsEntering();
  }, game::BossUnitController::EntranceTime() + 1.0);
  EXPECT_FALSE(boss->IsEntering());
  EXPECT_NEAR(boss->transform()->position().x, standAt, 1e-3f);
  StepSeconds(game::WaveHUD::kBannerHoldTime + 0.5);
  EXPECT_FALSE(hud->BossBanner->activeSelf()) << "the banner goes once it has said its piece";
}

}  // namespace
