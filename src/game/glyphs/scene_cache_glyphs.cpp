// SceneCache's glyph queries: the session cache sits below the glyph definitions, so the
// queries that read them are defined here.
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/glyphs/glyph_catalogue.h"
#include "game/data/ordered_map.h"
#include "game/data/glyph_config.h"

namespace game {

OrderedMap<std::string, GlyphConfig*> SceneCache::GetGlyphs() const {
  OrderedMap<std::string, GlyphConfig*> glyphs;
  for (GlyphConfig* glyph : GlyphCatalogue::Firsts()) glyphs.TryAdd(glyph->Id, glyph);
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
