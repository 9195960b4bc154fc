// VictoryScreenPanel: the screen that ends a won level. It shows the level's coins and a few of
// its glyph cards dropping in, unlocks the next level at once, and leads on to the next level or
// back to the menu; the rewards are paid when a button is pressed, exactly once. A hint dot on
// the menu button tells the player an upgrade is waiting there, and then the screen offers only
// the menu.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/records.h"
#include "game/menus/chapter_counter.h"
#include "game/core/player_choices.h"
#include "game/presentation/game_panel_controller.h"
#include "game/menus/level_end_flow.h"

namespace game {

class VictoryScreenPanel : public GamePanelController<VictoryScreenPanel>, public PlayerChoices {
 public:
  static constexpr const char* kNextLevelFormat = "Chapter {0}";

  // Designer-set.
  eng::Ref<eng::Button> NextLevelButton;
  eng::Ref<eng::Button> MainMenuButton;
  eng::Ref<eng::Text> NextLevelIndex;
  eng::Ref<game::ChapterCounter> ChapterCounter;
  eng::Ref<eng::GameObject> LeaveNotification;
  std::shared_ptr<const eng::Prefab> ScRewardComponentPrefab;
  std::shared_ptr<const eng::Prefab> GlyphRewardComponentPrefab;
  eng::Ref<eng::Transform> RewardParent;

  // The rewards of the current display.
  LevelEndRewards genericRewardComponents;

  void OnLevelComplete() { Display(); }
  void OnNextLevel();
  void OnMainMenu();
  // Animates and pays every reward (once), then closes.
  void CollectRewards();
  void LoadLevel(const std::string& name);

  // Going to the background with the screen up pays its rewards and saves, so a kill by the
  // system loses nothing; the buttons still lead on afterwards and pay nothing more.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Onwards, or back to the menu when its dot says an upgrade waits there.
  int ChoiceImportance() const override { return kVictory; }
  bool OffersChoices() const override { return IsOpen(); }
  void AppendChoices(std::vector<PlayerChoice>& out) const override;

 protected:
  void InitPanel() override;
  void DisplayInternal() override;

 private:
  // The first press collects and disables both buttons; later presses do nothing.
  bool Press();
  void SpawnGlyphRewards(const game::LevelData& level, OrderedMap<std::string, int32_t>& preCollect);
  bool pressed_ = false;
};

}  // namespace game
