#include "game/menus/nav_bar.h"

#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "game/core/loading_screen.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/menus/skill_card_panel.h"
#include "game/menus/tech_tree_panel.h"
#include "game/presentation/utils.h"

namespace game {

namespace {

void ShowIf(eng::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// Asks for activeInHierarchy, so a dot switched on under an inactive parent counts as not visible.
bool Visible(const eng::Ref<eng::GameObject>& go) { return go.Get() && go->activeInHierarchy(); }

}  // namespace

void NavBar::Awake() {
  if (eng::Button* play = PlayButton.Get()) play->onClick.Add(this, &NavBar::OnPlay);
  if (eng::Button* glyphs = GlyphUpgradeButton.Get()) glyphs->onClick.Add(this, &NavBar::OnGlyphUpgrade);
  if (eng::Button* tech = HeroTechTreeButton.Get()) tech->onClick.Add(this, &NavBar::OnHeroTechUpgrade);
  if (eng::Button* island = BaseWorldButton.Get()) island->onClick.Add(this, &NavBar::OnBaseWorld);
  UpdateButtonUnlock();

  SceneCache& cache = SceneCache::Instance();
  if (cache.ShowFloatingCardMainMenu) {
    eng::Transform* target = GlyphUpgradeButton.Get() ? GlyphUpgradeButton->transform() : nullptr;
    Utils::BurstIcons(kCardIcon, transform()->position(), transform()->parent(), target, kFlyingCards,
                      kCardFlightTime, kCardScale, "");
    cache.ShowFloatingCardMainMenu = false;
  }
  PlayerData::onSCWalletChange.Add(this, &NavBar::OnWalletChange);
}

void NavBar::Start() { UpdateNotifs(); }

void NavBar::OnDestroy() { PlayerData::onSCWalletChange.Remove(this, &NavBar::OnWalletChange); }

void NavBar::UpdateButtonUnlock() {
  const int32_t level = SceneCache::Instance().GetCurrentLevelIndex();
  static const GameConfig defaults;
  const GameConfig* config = GameConfig::Instance();
  if (!config) config = &defaults;
  const int32_t glyphsAt = config->UnlockGlyphUpgradeAt;
  const int32_t techAt = config->UnlockTechTreeAt;
  if (eng::Button* glyphs = GlyphUpgradeButton.Get()) ShowIf(glyphs->gameObject(), level >= glyphsAt);
  if (eng::Button* tech = HeroTechTreeButton.Get()) ShowIf(tech->gameObject(), level >= techAt);
  if (eng::Button* island = BaseWorldButton.Get()) ShowIf(island->gameObject(), level >= config->UnlockBaseWorldAt);
}

// The play dot must come last, since it reads the state the two calls before it have just set.
void NavBar::UpdateNotifs() {
  const SceneCache& cache = SceneCache::Instance();
  ShowIf(GlyphUpgradeNotif.Get(), cache.IsThereAnyGlyphToUpgrade(nullptr));
  ShowIf(HeroTechTreeNotif.Get(), cache.IsThereAnyTechToUpgrade(0));
  // A dot under a hidden button is not seen, so it does not stand in for the play dot.
  ShowIf(PlayNotif.Get(), !Visible(GlyphUpgradeNotif) && !Visible(HeroTechTreeNotif));
}

void NavBar::OnWalletChange(int64_t) { UpdateNotifs(); }

void NavBar::OnPlay() {
  // The fade holds the screen for more than a second: a second tap must not start it over.
  if (leaving_) return;
  leaving_ = true;
  SceneCache& cache = SceneCache::Instance();
  // The level has to be chosen before either path below loads the game scene.
  cache.SetPlayLevelIndex(cache.GetCurrentLevelIndex());
  if (LoadingScreen* loading = LoadingScreen::Instance())
    loading->Fade(true, [] { eng::SceneManager::LoadScene("Game_Scene"); }, LoadingScreen::kSceneFadeTime,
                  LoadingScreen::kSceneFadeDelay);
  else
    eng::SceneManager::LoadScene("Game_Scene");
}

void NavBar::OnBaseWorld() {
  if (leaving_) return;
  leaving_ = true;
  static const GameConfig defaults;
  const GameConfig* config = GameConfig::Instance();
  const std::string scene = (config ? config : &defaults)->BaseWorldScene;
  PlayerData::Save();
  LoadingScreen::LoadSceneWithFade(scene);
}

void NavBar::OnGlyphUpgrade() {
  if (SkillCardPanel* panel = SkillCardPanel::Instance()) panel->Display();
}

void NavBar::OnHeroTechUpgrade() {
  if (TechTreePanel* panel = TechTreePanel::Instance()) panel->Display();
}

}  // namespace game
