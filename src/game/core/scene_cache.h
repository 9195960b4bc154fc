// SceneCache: session state carried from scene to scene: the level being played and the furthest
// one unlocked, the registry of open full-screen panels (gameplay holds still while any is open),
// and a few one-shot flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/i_game_panel_controller.h"
#include "game/core/singleton.h"

namespace game {

class GlyphConfig;
template <class K, class V>
class OrderedMap;

class SceneCache : public Singleton<SceneCache> {
 public:
  static constexpr const char* CURRENT_LEVEL_INDEX_KEY = "current_level_index";
  // Level indices are held to [0, MAX_LEVEL_INDEX] wherever they are read or set: an edited or
  // damaged save can neither play a negative level nor overflow the counts built on the index.
  // Far past anything played: the levels past the table repeat the last ones.
  static constexpr int32_t MAX_LEVEL_INDEX = 999'999;

  // The main menu shows its floating upgrade-card hint once; the navigation bar clears it.
  bool ShowFloatingCardMainMenu = false;
  // The cheapest tech entry that can be bought now; -1 until the tech tree has worked it out,
  // INT64_MAX when nothing can be bought.
  int64_t LowestTechCost = -1;
  int32_t PlayLevelIndex = 0;
  bool HideBanner = false;

  // The furthest wave-combat level unlocked ("current_level_index", persisted). Setting keeps
  // the larger of the stored and the new index.
  int32_t GetCurrentLevelIndex() const;
  void SetCurrentLevelIndex(int32_t index);
  void SetPlayLevelIndex(int32_t index);

  // Cheap enough to ask every frame for every unit.
  bool IsAnyPanelOpen() const;
  // Lists the panel once however often it is added.
  void AddActivePanel(IGamePanelController* panel);
  void RemoveActivePanel(IGamePanelController* panel);
  // The open panels, in the order they were opened.
  std::vector<IGamePanelController*> ActivePanels() const;

  // Whether the wallet, with `preReward` coins about to be paid, reaches the cheapest tech entry.
  bool IsThereAnyTechToUpgrade(int64_t preReward) const;

  // The glyph queries live with the glyphs (glyphs/scene_cache_glyphs.cpp), which sit above this
  // layer. GetGlyphs: each glyph id of GameConfig::ListenedGlyphs with its first definition, in
  // that order. IsThereAnyGlyphToUpgrade: whether some glyph, counting the cards `preCollect`
  // (glyph id -> count, may be null) is about to pay, has the cards for its next level and the
  // wallet its cost.
  OrderedMap<std::string, GlyphConfig*> GetGlyphs() const;
  bool IsThereAnyGlyphToUpgrade(const OrderedMap<std::string, int32_t>* preCollect = nullptr) const;

 private:
  // Panels are components: the Ref lets a panel destroyed without closing drop out instead of
  // leaving a dangling pointer behind.
  struct OpenPanel {
    IGamePanelController* panel;
    eng::Ref<eng::Component> component;
    bool isComponent;
    bool Alive() const { return !isComponent || component.Get() != nullptr; }
  };
  void RecomputeHideBanner();

  std::vector<OpenPanel> activePanels_;
};

}  // namespace game
