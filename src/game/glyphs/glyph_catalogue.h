// GlyphCatalogue: the glyphs in play (GameConfig::ListenedGlyphs) looked up by id. Several
// definitions may share an id; a look-up by id answers with the first in ListenedGlyphs order.
//
//   if (GlyphConfig* caret = GlyphCatalogue::Find("caret")) ...
//
// The index is built on first use and rebuilt when the configuration lists other definitions
// (another scene's configuration, or tests loading their own); checking that allocates nothing.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace game {

class GlyphConfig;

class GlyphCatalogue {
 public:
  // The first definition of the id, or null.
  static GlyphConfig* Find(std::string_view id);
  // Every definition of the id, in ListenedGlyphs order (empty when there is none).
  static const std::vector<GlyphConfig*>& FindAll(std::string_view id);
  // The first definition of each id, in ListenedGlyphs order.
  static const std::vector<GlyphConfig*>& Firsts();
  // The shared definition behind a glyph of the catalogue, for holders that keep it alive;
  // null for a glyph the configuration does not list.
  static std::shared_ptr<GlyphConfig> Share(const GlyphConfig* glyph);
};

}  // namespace game
