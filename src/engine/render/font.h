// Fonts and text layout. The game has one UI face, DejaVu Sans, in a regular and a bold cut.
//
// Sizes are em sizes in the caller's units (layout units for the UI). Measurement and line
// breaking use the font's own metrics (advances and kerning in font units), never the baked
// bitmaps, so a string measures the same at a given size whatever the screen resolution or the
// state of the atlas. Glyph bitmaps are rasterised on demand into one alpha-coverage atlas shared
// by every face and size, at a few fixed pixel sizes ("tiers"); a quad is drawn from the
// smallest tier at least as large as its size on screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace eng {

class Texture;
struct Image;

enum class FontStyle : uint8_t { Normal, Bold };

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// Appends the codepoints of UTF-8 text; malformed bytes become U+FFFD instead of failing.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out);

class Font {
 public:
  // The shared faces; never null. A face whose file is missing logs one error and measures with
  // rough fallback metrics (nothing is drawn).
  static Font& Get(FontStyle style);

  Font(FontStyle style, const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool loaded() const { return loaded_; }
  FontStyle style() const { return style_; }
  const std::string& path() const { return path_; }

  // Vertical metrics at `size`: ascent above the baseline, descent below it (positive), and the
  // distance between baselines.
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }
  float LineHeight(float size) const { return lineHeight_ * size; }

  float Advance(uint32_t codepoint, float size) const { return AdvanceEm(codepoint) * size; }
  float Kerning(uint32_t left, uint32_t right, float size) const { return KerningEm(left, right) * size; }
  bool HasGlyph(uint32_t codepoint) const;
  // The codepoint drawn for `codepoint`: itself, or a replacement when the face lacks it.
  uint32_t Resolve(uint32_t codepoint) const;

  // Width of the widest line of `text` ('\n' breaks lines), without wrapping.
  float MeasureWidth(std::string_view text, float size) const;

  // Advance and kerning in ems (the font's units divided by its em size).
  float AdvanceEm(uint32_t codepoint) const;
  float KerningEm(uint32_t left, uint32_t right) const;

 private:
  friend class FontAtlas;
  struct Impl;

  FontStyle style_;
  std::string path_;
  bool loaded_ = false;
  float ascent_ = 0.93f, descent_ = 0.24f, lineHeight_ = 1.17f;
  float asciiAdvance_[128] = {};
  std::unique_ptr<Impl> impl_;
};

// A glyph rasterised in the atlas. Offsets are in ems from the pen position on the baseline
// (y up); uv corners match the quad's bottom-left and top-right.
struct BakedGlyph {
  Vec2 min, max;
  Vec2 uvMin, uvMax;
};

class FontAtlas {
 public:
  static FontAtlas& Get();

  // The atlas texture: white texels with coverage in alpha, so it draws as a plain RGBA texture
  // (no alpha-only flag needed) and also carries the UI's own shapes and a white block; text,
  // panels and plain-colour quads then share one texture and batch together. It grows new
  // glyphs on demand and bumps its version when it does, so the renderer uploads it again.
  const Texture* texture() const;
  std::shared_ptr<Texture> sharedTexture() const;

  // The glyph for `codepoint` rasterised for about `pixelSize` pixels per em. False when it has
  // nothing to draw (spaces, control characters, a face that failed to load).
  bool Glyph(const Font& font, uint32_t codepoint, float pixelSize, BakedGlyph& out);

  // Places a white shape (only its alpha is kept) in the atlas; `pixels` receives its rectangle
  // in atlas pixels (y up, as sprite rects are). False when the shape area is full.
  bool AddShape(const Image& shape, Rect& pixels);
  // A texel of opaque white, for plain-colour geometry drawn from the atlas.
  Vec2 whiteUv() const;

  static constexpr int kTierCount = 6;
  static float TierPixels(int tier);
  static int TierFor(float pixelSize);

  ~FontAtlas();

 private:
  FontAtlas();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

struct TextSettings {
  FontStyle style = FontStyle::Normal;
  float size = 32.0f;          // em size
  float lineSpacing = 1.0f;    // multiple of the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;            // break lines that would pass the rect's width
  bool truncate = false;       // drop lines that would pass the rect's bottom
};

// A glyph quad placed by a layout, in the layout's units with y up.
struct GlyphQuad {
  Vec2 min, max;
  Vec2 uvMin, uvMax;
};

// Line breaking and alignment of one string inside a rectangle. Reuses its buffers, so laying
// out texts of similar length again does not allocate.
class TextLayout {
 public:
  struct Line {
    uint32_t first = 0;  // index into the decoded codepoints
    uint32_t count = 0;
    float width = 0.0f;
    float x = 0.0f;         // left edge after alignment
    float baseline = 0.0f;  // y of the baseline
  };

  // Lays `text` out in `rect`. With pixelsPerUnit > 0 it also places glyph quads from the atlas
  // tier that suits size * pixelsPerUnit screen pixels per em; with 0 it only measures.
  void Build(std::string_view text, const TextSettings& settings, const Rect& rect, float pixelsPerUnit = 0.0f);

  // Width of the widest line and height of all lines (line count x line height).
  Vec2 size() const { return size_; }
  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<GlyphQuad>& quads() const { return quads_; }
  const std::vector<uint32_t>& codepoints() const { return chars_; }
  // A word was longer than the rect is wide and had to be broken inside (between two letters
  // where the text offers no break).
  bool cutsWord() const { return cutsWord_; }

 private:
  void BreakLines(const Font& font, const TextSettings& s, float maxWidth);
  void EmitLine(const Font& font, float size, uint32_t first, uint32_t end);

  std::vector<uint32_t> chars_;
  std::vector<Line> lines_;
  std::vector<GlyphQuad> quads_;
  Vec2 size_{0.0f};
  bool cutsWord_ = false;
};

// Size of `text` laid out with `settings`, wrapped at maxWidth when settings.wrap is set.
Vec2 MeasureText(std::string_view text, const TextSettings& settings, float maxWidth = 1e30f);

}  // namespace eng
