#include "engine/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"

namespace eng {

// ---- UTF-8 ------------------------------------------------------------------------------

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes the codepoint at text[i] and advances i; malformed or overlong sequences yield U+FFFD
// and consume one byte, so decoding always makes progress.
uint32_t DecodeNext(std::string_view text, size_t& i) {
  // The caller guarantees that i is inside the text. The lead byte selects the number of
  // continuation bytes, its own payload bits and the smallest codepoint that needs that length. E2
  // 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  uint32_t cp = 0, min = 0;
  if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F, min = 0x80;
  else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F, min = 0x800;
  else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07, min = 0x10000;
  else {
    ++i;
    return kReplacement;
  }
  // i + extra is the last byte the sequence needs, so this keeps the loop below inside the text
  // when a sequence is cut off at the end.
  if (i + static_cast<size_t>(extra) >= text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    uint8_t b = byte(i + static_cast<size_t>(k));
    // Just the lead byte is consumed, so the byte that broke the sequence is decoded on its own:
    // C3 41 gives U+FFFD and then 'A'.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects overlong forms such as C0 80, which decodes to 0 although two bytes start at 0x80, as
  // well as surrogates and values past the Unicode range.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Spaces at which a line may break. The no-break space 0xA0 is left out, so it holds its words
// together, though IsBlank counts it as drawing nothing.
bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
// Characters that advance the pen but draw nothing.
bool IsBlank(uint32_t c) { return c <= ' ' || c == 0x7F || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000; }

}  // namespace

// Appends to `out` without clearing it; TextLayout::Build empties its buffer first.
void DecodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
  size_t i = 0;
  while (i < text.size()) out.push_back(DecodeNext(text, i));
}

// ---- Font -------------------------------------------------------------------------------

struct Font::Impl {
  // stb_truetype keeps a pointer into these bytes, so they must stay unchanged for as long as
  // `info` is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float emScale = 0.0f;  // font units to ems
  bool asciiPresent[128] = {};
};

namespace {

constexpr float kFallbackAdvance = 0.55f;  // ems, when the face did not load

std::string FindFontFile(const char* fileName) {
  const std::string candidates[] = {
      Resources::root() + "/Fonts/" + fileName,
      std::string("/usr/share/fonts/truetype/dejavu/") + fileName,
  };
  for (const std::string& path : candidates) {
    std::ifstream probe(path, std::ios::binary);
    if (probe.good()) return path;
  }
  // When neither file opens, a path is still returned, so that the Font constructor fails on it
  // and names it in the log.
  return candidates[1];
}

}  // namespace

Font& Font::Get(FontStyle style) {
  static std::unique_ptr<Font> faces[2];
  auto& face = faces[style == FontStyle::Bold ? 1 : 0];
  // A face that failed to load is kept as well, so the file is not tried again and the error is
  // logged once per style.
  if (!face) {
    const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    face = std::make_unique<Font>(style, FindFontFile(file));
  }
  return *face;
}

Font::Font(FontStyle style, const std::string& path) : style_(style), path_(path), impl_(std::make_unique<Impl>()) {
  std::ifstream in(path, std::ios::binary);
  if (in) impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const unsigned char* data = impl_->data.data();
  int offset = impl_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&impl_->info, data, offset)) {
    Log::Error("Font: cannot read '" + path + "' (install fonts-dejavu-core); text will not be drawn");
    // Layout still needs widths without a face, so ASCII gets a fixed advance and lines keep
    // breaking sensibly.
    for (float& a : asciiAdvance_) a = kFallbackAdvance;
    return;
  }
  loaded_ = true;
  Impl& f = *impl_;
  f.emScale = stbtt_ScaleForMappingEmToPixels(&f.info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * f.emScale;
  // The font's descent is negative below the baseline; it is stored as a positive distance.
  descent_ = static_cast<float>(-descent) * f.emScale;
  lineHeight_ = static_cast<float>(ascent - descent + gap) * f.emScale;
  for (uint32_t c = 0; c < 128; ++c) {
    f.asciiPresent[c] = stbtt_FindGlyphIndex(&f.info, static_cast<int>(c)) != 0;
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(c), &advance, &lsb);
    // Control characters take no width, whatever advance the face gives them.
    asciiAdvance_[c] = c < ' ' ? 0.0f : static_cast<float>(advance) * f.emScale;
  }
  // Must follow the loop, which sets the tab to 0 as a control character and fills in the width of
  // the space used here.
  asciiAdvance_[static_cast<int>('\t')] = asciiAdvance_[static_cast<int>(' ')] * 4.0f;
}

// Defined where Impl is complete, which unique_ptr needs in order to delete it.
Font::~Font() = default;

bool Font::HasGlyph(uint32_t cp) const {
  if (!loaded_) return false;
  if (cp < 128) return impl_->asciiPresent[cp];
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

uint32_t Font::Resolve(uint32_t cp) const {
  // Blanks pass through even if the face lacks them; otherwise a missing space would show up as a
  // replacement mark.
  if (HasGlyph(cp) || IsBlank(cp)) return cp;
  return HasGlyph(kReplacement) ? kReplacement : static_cast<uint32_t>('?');
}

float Font::AdvanceEm(uint32_t cp) const {
  if (cp < 128) return asciiAdvance_[cp];
  if (!loaded_) return kFallbackAdvance;
  if (cp >= 0x200B && cp <= 0x200D) return 0.0f;  // zero-width characters
  int advance = 0, lsb = 0;
  // Measures the glyph that will stand in for a missing one, matching what FontAtlas::Glyph draws.
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(Resolve(cp)), &advance, &lsb);
  return static_cast<float>(advance) * impl_->emScale;
}

float Font::KerningEm(uint32_t left, uint32_t right) const {
  if (!loaded_ || left <= ' ' || right <= ' ') return 0.0f;
  int k = stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(k) * impl_->emScale;
}

float Font::MeasureWidth(std::string_view text, float size) const {
  float widest = 0.0f, x = 0.0f;
  uint32_t prev = 0;
  size_t i = 0;
  while (i < text.size()) {
    uint32_t c = DecodeNext(text, i);
    if (c == '\n') {
      widest = std::max(widest, x);
      x = 0.0f;
      prev = 0;
      continue;
    }
    x += AdvanceEm(c) + (prev ? KerningEm(prev, c) : 0.0f);
    prev = c;
  }
  // The last line has no newline to record it, so it is compared here. Trailing spaces count
  // towards this width, whereas TextLayout trims them.
  return std::max(widest, x) * size;
}

// ---- FontAtlas --------------------------------------------------------------------------

namespace {

constexpr int kAtlasSize = 2048;
// The bottom rows hold the UI's own shapes and a white block; glyphs are packed above them.
constexpr int kShapeRows = 256;
constexpr int kGlyphRows = kAtlasSize - kShapeRows;
constexpr int kWhiteBlock = 4;
constexpr int kShapePadding = 2;
constexpr int kAsciiFirst = 33, kAsciiLast = 126;
constexpr int kAsciiCount = kAsciiLast - kAsciiFirst + 1;
// Must stay in ascending order, as TierFor takes the first tier that is large enough.
constexpr std::array<float, FontAtlas::kTierCount> kTiers = {20.0f, 28.0f, 40.0f, 56.0f, 80.0f, 112.0f};

// Bake zeroes its output first, so an empty box marks a glyph that was not packed.
bool Packed(const stbtt_packedchar& p) { return p.x1 > p.x0 && p.y1 > p.y0; }

}  // namespace

struct FontAtlas::Impl {
  struct Extra {
    uint32_t codepoint;
    stbtt_packedchar glyph;
    // Failures are stored too, so a codepoint that did not fit is not rasterised again on each
    // lookup.
    bool ok;
  };
  struct Tier {
    bool asciiBaked = false;
    stbtt_packedchar ascii[kAsciiCount] = {};
    std::vector<Extra> extras;  // sorted by codepoint
  };

  std::shared_ptr<Texture> texture;
  std::vector<unsigned char> coverage;  // the glyph area, as the packer rasterises it
  int shelfX = kWhiteBlock + kShapePadding, shelfY = 0, shelfHeight = 0;
  stbtt_pack_context pack{};
  bool packOpen = false;
  bool fullReported = false;
  Tier tiers[2][kTierCount];

  bool EnsurePacker() {
    if (packOpen) return true;
    // One byte per pixel, 2048 by 1792. The packer holds a pointer into this buffer, so it must
    // not be resized once packing has begun.
    coverage.assign(static_cast<size_t>(kAtlasSize) * kGlyphRows, 0);
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kGlyphRows, 0, 2, nullptr)) return false;
    packOpen = true;
    return true;
  }

  // Rasterises `count` codepoints of a face at a tier into `out`.
  bool Bake(const Font& font, int tier, int* codepoints, int count, stbtt_packedchar* out) {
    if (!font.loaded() || !EnsurePacker()) return false;
    std::fill(out, out + count, stbtt_packedchar{});
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the size mean pixels per em rather than ascent to descent. Glyph()
    // relies on this when it divides offsets by the tier to get ems.
    range.font_size = STBTT_POINT_SIZE(kTiers[static_cast<size_t>(tier)]);
    range.array_of_unicode_codepoints = codepoints;
    range.num_chars = count;
    range.chardata_for_range = out;
    // Small sizes are sampled between pixels; horizontal oversampling keeps their edges even.
    unsigned int over = kTiers[static_cast<size_t>(tier)] <= 28.0f ? 2 : 1;
    stbtt_PackSetOversampling(&pack, over, 1);
    const Font::Impl& f = *font.impl_;
    // The packing call has to stay first in this condition: after `!fullReported` it would be
    // skipped once the warning had been given, and no more glyphs would be baked.
    if (!stbtt_PackFontRanges(&pack, f.data.data(), 0, &range, 1) && !fullReported) {
      bool anyMissing = false;
      for (int k = 0; k < count; ++k) anyMissing |= !Packed(out[k]) && !IsBlank(static_cast<uint32_t>(codepoints[k]));
      if (anyMissing) {
        fullReported = true;
        Log::Warning("FontAtlas: the glyph atlas is full; some glyphs fall back to other sizes");
      }
    }
    Image& image = texture->mutableImage();
    for (int k = 0; k < count; ++k) {
      const stbtt_packedchar& p = out[k];
      if (!Packed(p)) continue;
      for (int y = p.y0; y < p.y1; ++y)
        for (int x = p.x0; x < p.x1; ++x) {
          size_t i = static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x);
          // Coverage goes into alpha alone, as the colour is already white. The glyph area starts
          // 256 rows down, so coverage pixel (10, 0) lands at image pixel (10, 256).
          image.rgba[(i + static_cast<size_t>(kShapeRows) * kAtlasSize) * 4 + 3] = coverage[i];
        }
    }
    // True even if some glyphs did not fit, so callers test each one with Packed.
    return true;
  }

  // The packed glyph of a codepoint at a tier, rasterising on first use; null when absent.
  const stbtt_packedchar* Find(const Font& font, int tier, uint32_t cp, bool bake) {
    Tier& t = tiers[font.style() == FontStyle::Bold ? 1 : 0][tier];
    if (cp >= kAsciiFirst && cp <= kAsciiLast) {
      // Printable ASCII is baked as one block of 94 on first use, and 'A' (65) is then entry 32.
      // If Bake fails outright the flag stays false and a later lookup tries again.
      if (!t.asciiBaked) {
        if (!bake) return nullptr;
        int codepoints[kAsciiCount];
        for (int k = 0; k < kAsciiCount; ++k) codepoints[k] = kAsciiFirst + k;
        t.asciiBaked = Bake(font, tier, codepoints, kAsciiCount, t.ascii);
      }
      const stbtt_packedchar& p = t.ascii[cp - kAsciiFirst];
      return Packed(p) ? &p : nullptr;
    }
    auto it = std::lower_bound(t.extras.begin(), t.extras.end(), cp,
                               [](const Extra& e, uint32_t c) { return e.codepoint < c; });
    if (it == t.extras.end() || it->codepoint != cp) {
      if (!bake) return nullptr;
      Extra e{cp, {}, false};
      int c = static_cast<int>(cp);
      e.ok = Bake(font, tier, &c, 1, &e.glyph) && Packed(e.glyph);
      // Inserting at the lower bound keeps the list sorted for the next search. It can also move
      // the other entries, so a pointer returned by Find is good only until the next bake.
      it = t.extras.insert(it, e);
    }
    return it->ok ? &it->glyph : nullptr;
  }
};

FontAtlas& FontAtlas::Get() {
  static FontAtlas* atlas = new FontAtlas();  // lives for the process, like the textures it feeds
  return *atlas;
}

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {
  Image image;
  image.width = image.height = kAtlasSize;
  image.rgba.resize(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4);
  for (size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
  for (int y = 0; y < kWhiteBlock; ++y)
    for (int x = 0; x < kWhiteBlock; ++x) image.rgba[(static_cast<size_t>(y) * kAtlasSize + static_cast<size_t>(x)) * 4 + 3] = 255;
  impl_->texture = std::make_shared<Texture>(std::move(image), "FontAtlas");
  impl_->texture->mipmapped = false;
}

FontAtlas::~FontAtlas() = default;

const Texture* FontAtlas::texture() const { return impl_->texture.get(); }
std::shared_ptr<Texture> FontAtlas::sharedTexture() const { return impl_->texture; }

float FontAtlas::TierPixels(int tier) { return kTiers[static_cast<size_t>(std::clamp(tier, 0, kTierCount - 1))]; }

int FontAtlas::TierFor(float pixelSize) {
  // Allows about 5% enlargement before moving up a tier: 21 pixels needs 19.95 and uses 20, while
  // 22 needs 20.9 and uses 28. Sizes beyond the top tier are enlarged from it.
  for (int t = 0; t < kTierCount; ++t)
    if (kTiers[static_cast<size_t>(t)] >= pixelSize * 0.95f) return t;
  return kTierCount - 1;
}

bool FontAtlas::Glyph(const Font& font, uint32_t codepoint, float pixelSize, BakedGlyph& out) {
  if (!font.loaded()) return false;
  uint32_t cp = font.Resolve(codepoint);
  // False here means there is nothing to draw, not an error; the caller still advances the pen.
  if (IsBlank(cp)) return false;
  int tier = TierFor(pixelSize);
  const stbtt_packedchar* p = impl_->Find(font, tier, cp, true);
  // A full atlas: any size already rasterised beats drawing nothing.
  for (int t = kTierCount - 1; !p && t >= 0; --t) {
    if (t != tier) {
      p = impl_->Find(font, t, cp, false);
      if (p) tier = t;
    }
  }
  if (!p) return false;
  // Uses the tier the glyph was found in, which may differ from the one requested. An offset of 14
  // pixels in the 28 tier is 0.5 em.
  const float inv = 1.0f / kTiers[static_cast<size_t>(tier)];
  const float texel = 1.0f / static_cast<float>(kAtlasSize);
  // The packer's y grows downwards and the layout's upwards, so y is negated and the glyph's lower
  // edge yoff2 becomes the minimum.
  out.min = Vec2(p->xoff * inv, -p->yoff2 * inv);
  out.max = Vec2(p->xoff2 * inv, -p->yoff * inv);
  // Atlas rows run top to bottom as rasterised; the glyph's top row has the smaller v.
  out.uvMin = Vec2(static_cast<float>(p->x0) * texel, static_cast<float>(p->y1 + kShapeRows) * texel);
  out.uvMax = Vec2(static_cast<float>(p->x1) * texel, static_cast<float>(p->y0 + kShapeRows) * texel);
  return true;
}

// The centre of the white block, 2 pixels in from its edges, so filtering reads white on all
// sides.
Vec2 FontAtlas::whiteUv() const { return Vec2(kWhiteBlock * 0.5f / kAtlasSize); }

bool FontAtlas::AddShape(const Image& shape, Rect& pixels) {
  const int w = shape.width, h = shape.height;
  if (w <= 0 || h <= 0 || w > kAtlasSize || h > kShapeRows) return false;
  Impl& a = *impl_;
  // Shapes fill a shelf from left to right, and the next shelf starts below the tallest shape so
  // far. At x = 2000 a shape 60 wide would end at 2060, past 2048, so it moves down.
  if (a.shelfX + w > kAtlasSize) {  // next shelf
    a.shelfY += a.shelfHeight + kShapePadding;
    a.shelfX = 0;
    a.shelfHeight = 0;
  }
  if (a.shelfY + h > kShapeRows) {
    Log::Warning("FontAtlas: no room left for UI shapes");
    return false;
  }
  const int x0 = a.shelfX, y0 = a.shelfY;
  a.shelfX += w + kShapePadding;
  a.shelfHeight = std::max(a.shelfHeight, h);
  Image& image = a.texture->mutableImage();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      size_t dst = (static_cast<size_t>(y0 + y) * kAtlasSize + static_cast<size_t>(x0 + x)) * 4;
      // Just the shape's alpha is copied; its own colours are ignored and the tint comes from the
      // vertices.
      image.rgba[dst + 3] = shape.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3];
    }
  pixels = Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h)};
  return true;
}

// ---- TextLayout -------------------------------------------------------------------------

namespace {

// The hyphen, slash or dash stays at the end of the line it closes.
bool IsBreakAfter(uint32_t c) { return c == '-' || c == '/' || c == 0x2013 || c == 0x2014; }

float RunWidth(const Font& font, const std::vector<uint32_t>& chars, uint32_t first, uint32_t end) {
  float x = 0.0f;
  uint32_t prev = 0;
  for (uint32_t i = first; i < end; ++i) {
    uint32_t c = chars[i];
    // Kerning starts with the second character, so a line's first character is not pulled towards
    // the one left on the line before.
    x += font.AdvanceEm(c) + (prev ? font.KerningEm(prev, c) : 0.0f);
    prev = c;
  }
  return x;
}

}  // namespace

void TextLayout::EmitLine(const Font& font, float size, uint32_t first, uint32_t end) {
  while (end > first && IsSpace(chars_[end - 1])) --end;
  // An empty range still makes a line, which is how blank lines keep their height.
  Line line;
  line.first = first;
  line.count = end - first;
  line.width = RunWidth(font, chars_, first, end) * size;
  lines_.push_back(line);
}

void TextLayout::BreakLines(const Font& font, const TextSettings& s, float maxWidth) {
  const float size = s.size;
  const uint32_t n = static_cast<uint32_t>(chars_.size());
  // Widths are summed in ems and compared in ems, so the result does not depend on `size`
  // beyond the one division below.
  const float limit = s.wrap ? (size > 0.0f ? maxWidth / size : 0.0f) + 1e-4f : 1e30f;
  uint32_t lineStart = 0, breakEnd = 0, breakNext = 0;
  bool hasBreak = false;
  float x = 0.0f;
  uint32_t prev = 0;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t c = chars_[i];
    if (c == '\n') {
      EmitLine(font, size, lineStart, i);
      lineStart = i + 1;
      x = 0.0f;
      prev = 0;
      hasBreak = false;
      continue;
    }
    float adv = font.AdvanceEm(c) + (prev ? font.KerningEm(prev, c) : 0.0f);
    if (s.wrap && !IsSpace(c) && i > lineStart && x + adv > limit) {
      if (hasBreak && breakEnd > lineStart) {
        EmitLine(font, size, lineStart, breakEnd);
        lineStart = breakNext;
      } else {
        EmitLine(font, size, lineStart, i);
        lineStart = i;
        cutsWord_ = true;
      }
      while (lineStart < i && IsSpace(chars_[lineStart])) ++lineStart;
      hasBreak = false;
      x = RunWidth(font, chars_, lineStart, i);
      prev = lineStart < i ? chars_[i - 1] : 0;
      adv = font.AdvanceEm(c) + (prev ? font.KerningEm(prev, c) : 0.0f);
    }
    if (IsSpace(c)) {
      if (!(hasBreak && breakNext == i)) breakEnd = i;  // a run of spaces breaks at its first
      breakNext = i + 1;
      hasBreak = true;
    } else if (IsBreakAfter(c) && i > lineStart) {
      breakEnd = breakNext = i + 1;
      hasBreak = true;
    }
    x += adv;
    prev = c;
  }
  EmitLine(font, size, lineStart, n);
}

void TextLayout::Build(std::string_view text, const TextSettings& settings, const Rect& rect, float pixelsPerUnit) {
  chars_.clear();
  lines_.clear();
  quads_.clear();
  cutsWord_ = false;
  DecodeUtf8(text, chars_);
  std::erase(chars_, static_cast<uint32_t>('\r'));  // "\r\n" breaks once
  const Font& font = Font::Get(settings.style);
  TextSettings s = settings;
  s.size = std::max(0.0f, s.size);
  BreakLines(font, s, rect.width);

  const float lineHeight = font.LineHeight(s.size) * s.lineSpacing;
  if (s.truncate && lineHeight > 0.0f) {
    size_t fit = static_cast<size_t>(std::floor((rect.height + 1e-3f) / lineHeight));
    if (lines_.size() > fit) lines_.resize(fit);
  }
  float widest = 0.0f;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  const float total = static_cast<float>(lines_.size()) * lineHeight;
  size_ = Vec2(widest, total);

  const int a = static_cast<int>(settings.alignment);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = row == 0 ? rect.yMax() : (row == 1 ? rect.center().y + total * 0.5f : rect.yMin() + total);
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line& l = lines_[i];
    l.x = column == 0 ? rect.xMin() : (column == 1 ? rect.center().x - l.width * 0.5f : rect.xMax() - l.width);
    l.baseline = top - font.Ascent(s.size) - static_cast<float>(i) * lineHeight;
  }
  if (pixelsPerUnit <= 0.0f || !font.loaded()) return;

  FontAtlas& atlas = FontAtlas::Get();
  const float pixelSize = s.size * pixelsPerUnit;
  BakedGlyph g;
  for (const Line& l : lines_) {
    float pen = 0.0f;
    uint32_t prev = 0;
    for (uint32_t i = l.first; i < l.first + l.count; ++i) {
      uint32_t c = chars_[i];
      pen += prev ? font.KerningEm(prev, c) : 0.0f;
      if (atlas.Glyph(font, c, pixelSize, g)) {
        Vec2 origin(l.x + pen * s.size, l.baseline);
        quads_.push_back(GlyphQuad{origin + g.min * s.size, origin + g.max * s.size, g.uvMin, g.uvMax});
      }
      pen += font.AdvanceEm(c);
      prev = c;
    }
  }
}

Vec2 MeasureText(std::string_view text, const TextSettings& settings, float maxWidth) {
  static TextLayout layout;  // the UI runs on one thread; reusing it keeps measuring allocation-free
  layout.Build(text, settings, Rect{0.0f, 0.0f, maxWidth, 1e30f});
  return layout.size();
}

}  // namespace eng
