// SceneCache's glyph queries: the session cache sits below the glyph definitions, so the
// queries that read them are defined here.
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/data/ordered_map.h"
#include "game/data/glyph_config.h"

namespace game {

OrderedMap<std::string, GlyphConfig*> SceneCache::GetGlyphs() const {
  OrderedMap<std::string, GlyphConfig*> glyphs;
  if (const GameConfig* config = GameConfig::Instance())
    for (const std::shared_ptr<GlyphConfig>& glyph : config->ListenedGlyphs)
      if (glyph) glyphs.TryAdd(glyph->Id, glyph.get());
  return glyphs;
}

bool SceneCache::IsThereAnyGlyphToUpgrade(const OrderedMap<std::string, int32_t>* preCollect) const {
  for (const auto& [id, glyph] : GetGlyphs()) {
    const int32_t* incoming = preCollect ? preCollect->Find(id) : nullptr;
    const int32_t stacks = (incoming ? *incoming : 0) + glyph->GetCurrentStacks();
    if (stacks >= glyph->GetLevel() + 1 && PlayerData::HasSC(glyph->GetUpgradeCost())) return true;
  }
  return false;
}

}  // namespace game
