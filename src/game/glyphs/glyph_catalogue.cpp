#include "game/glyphs/glyph_catalogue.h"

#include <string>
#include <unordered_map>

#include "game/core/static_cache.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"

namespace game {

namespace {

struct Index {
  // The definitions the index was built from, held so that none of them can be freed (and its
  // address reused by a newer configuration) while the index points at it.
  std::vector<std::shared_ptr<GlyphConfig>> glyphs;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };
  std::unordered_map<std::string, std::vector<GlyphConfig*>, Hash, std::equal_to<>> byId;
  std::vector<GlyphConfig*> firsts;
};

void Forget();

Index& Raw() {
  static Index index;
  // A wiped world (tests) may build its next configuration where the last one was: forget the
  // index then, or its pointers would outlive the glyphs they point to.
  static const bool registered = (detail::RegisterStaticCacheReset(&Forget), true);
  (void)registered;
  return index;
}

void Forget() {
  Index& index = Raw();
  index.byId.clear();
  index.glyphs.clear();
  index.firsts.clear();
}

const Index& Current() {
  Index& index = Raw();
  const GameConfig* config = GameConfig::Instance();
  // Comparing the held pointers allocates nothing.
  if (config ? index.glyphs == config->ListenedGlyphs : index.glyphs.empty()) return index;
  Forget();
  if (!config) return index;
  index.glyphs = config->ListenedGlyphs;
  for (const std::shared_ptr<GlyphConfig>& glyph : index.glyphs) {
    if (!glyph) continue;
    std::vector<GlyphConfig*>& same = index.byId[glyph->Id];
    if (same.empty()) index.firsts.push_back(glyph.get());
    same.push_back(glyph.get());
  }
  return index;
}

}  // namespace

GlyphConfig* GlyphCatalogue::Find(std::string_view id) {
  const std::vector<GlyphConfig*>& all = FindAll(id);
  return all.empty() ? nullptr : all.front();
}

const std::vector<GlyphConfig*>& GlyphCatalogue::FindAll(std::string_view id) {
  static const std::vector<GlyphConfig*> kNone;
  const Index& index = Current();
  auto it = index.byId.find(id);
  return it == index.byId.end() ? kNone : it->second;
}

const std::vector<GlyphConfig*>& GlyphCatalogue::Firsts() { return Current().firsts; }

std::shared_ptr<GlyphConfig> GlyphCatalogue::Share(const GlyphConfig* glyph) {
  if (!glyph) return nullptr;
  for (const std::shared_ptr<GlyphConfig>& held : Current().glyphs)
    if (held.get() == glyph) return held;
  return nullptr;
}

}  // namespace game
