// "MenuShowcase", "GlyphCardsShowcase", "TechTreeShowcase": the menu as a player deep into the game sees it,
// with coins, glyphs in each of their looks and part of the tree bought, opening at home or on one
// of its upgrade screens at the first frame. The progress is made up in memory only: saving is off.
#include <string>

#include "content/scenes/menu_home.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/combat/hero_tech_controller.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/data/ordered_map.h"
#include "game/data/glyph_config.h"
#include "engine/core/world.h"
#include "game/menus/chapter_counter.h"
#include "game/menus/nav_bar.h"
#include "game/menus/skill_card_panel.h"
#include "game/menus/tech_tree_panel.h"

namespace content {
namespace {

enum class Shown { Home, GlyphCards, TechTree };

void MakeUpProgress() {
  game::PlayerData::SetSave(false);
  game::Database::Instance().SetData(game::SceneCache::CURRENT_LEVEL_INDEX_KEY, int32_t{14}, false);
  if (game::PlayerData::scWallet() < 1500) game::PlayerData::EarnSC(1500 - game::PlayerData::scWallet());
  // (level, cards) per glyph in order: ready to upgrade, ready but dear, on the way, never seen.
  const int32_t looks[][2] = {{2, 3}, {4, 5}, {1, 1}, {0, 1}, {3, 2}};
  size_t i = 0;
  for (const auto& [id, glyph] : game::SceneCache::Instance().GetGlyphs()) {
    if (i >= std::size(looks)) break;
    game::Database::Instance().SetData(glyph->LevelKey(), looks[i][0], false);
    game::Database::Instance().SetData(glyph->StacksKey(), looks[i][1], false);
    ++i;
  }
  const auto& tech = game::DataLoader::Instance().TechDataList;
  for (size_t t = 0; t < tech.size() && t < 5; ++t)
    if (t != 3) game::HeroTechController::Instance().Unlock(tech[t]->Id);
}

class ShowcaseOpener : public eng::Component {
 public:
  Shown shown = Shown::GlyphCards;
  void Start() override {
    // The glyph definitions come with the scene's assets, so the made-up progress waits for them.
    MakeUpProgress();
    if (shown == Shown::Home) {
      // The bar decided its buttons and dots before the progress was made up.
      if (auto* nav = eng::FindObjectOfType<game::NavBar>(true)) {
        nav->UpdateButtonUnlock();
        nav->UpdateNotifs();
      }
      if (auto* counter = eng::FindObjectOfType<game::ChapterCounter>(true)) counter->Refresh(false, 0.0f);
    } else if (shown == Shown::GlyphCards) {
      if (auto* panel = game::SkillCardPanel::Instance()) panel->Display();
    } else if (auto* panel = game::TechTreePanel::Instance()) {
      panel->Display();
    }
  }
};

void Build(Shown shown) {
  BuildGameMenu();
  eng::NewGameObject("ShowcaseOpener")->AddComponent<ShowcaseOpener>()->shown = shown;
}

const bool registered =
    (eng::SceneManager::Register("MenuShowcase", kMenuShowcaseIndex, [](eng::Scene&) { Build(Shown::Home); }),
     eng::SceneManager::Register("GlyphCardsShowcase", kGlyphCardsShowcaseIndex, [](eng::Scene&) { Build(Shown::GlyphCards); }),
     eng::SceneManager::Register("TechTreeShowcase", kTechTreeShowcaseIndex, [](eng::Scene&) { Build(Shown::TechTree); }), true);

}  // namespace
}  // namespace content
