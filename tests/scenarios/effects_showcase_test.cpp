// The effects showcase played headless through several of its loops: pooled effects are reused,
// burst icons and floating texts go, the counters take what landed, and a reload starts afresh.
#include <gtest/gtest.h>

#include <string>

#include "common/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/presentation/icon_controller.h"
#include "game/worldui/context_ui_controller.h"
#include "game/worldui/floating_context_ui.h"

namespace {

class EffectsShowcase : public testing_support::EngineTest {
 protected:
  static void Load() {
    const auto* entry = eng::SceneManager::Find("EffectsShowcase");
    ASSERT_NE(entry, nullptr);
    eng::Runtime::Get().LoadSceneNow(entry->buildIndex);
  }
  static size_t Named(const std::string& name) {
    size_t n = 0;
    for (const auto& go : eng::Runtime::Get().objects()) n += go->IsAlive() && go->name == name;
    return n;
  }
  static std::string Wallet() {
    eng::GameObject* wallet = eng::FindGameObject("Wallet");
    auto* text = wallet ? wallet->GetComponentInChildren<eng::Text>() : nullptr;
    return text ? text->text : "";
  }
};

TEST_F(EffectsShowcase, LoopsWithoutPilingUpObjects) {
  eng::LogCapture log;
  Load();
  StepSeconds(12.1);  // three loops of 4 s, and the start of the fourth
  EXPECT_EQ(Named("HitSparkVfx"), 2u);  // two sparks overlap in each loop; later hits reuse them
  EXPECT_EQ(Named("HealVfx"), 1u);
  EXPECT_EQ(Named("UnlockVfx"), 1u);
  EXPECT_TRUE(eng::FindObjectsOfType<game::FloatingTextContextUI>(false).empty());  // none left showing
  EXPECT_LE(eng::FindObjectsOfType<game::FloatingTextContextUI>(true).size(), 4u);  // later loops reuse them
  EXPECT_EQ(Wallet(), "13.23K");  // 12480 and three chests of 250
  StepSeconds(2.0);
  EXPECT_TRUE(eng::FindObjectsOfType<game::IconController>(true).empty());
  EXPECT_EQ(game::ContextUIController::Instance()->RegisteredCount(), 3u);  // two nameplates, the scout
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);

  Load();  // the old scene's pools and panels go with it
  StepSeconds(1.0);
  EXPECT_EQ(Named("HitSparkVfx"), 1u);
  EXPECT_EQ(game::ContextUIController::Instance()->RegisteredCount(), 3u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
