// Text measurement, line breaking and alignment with the UI font.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"
#include "ui_test_support.h"

namespace {

using eng::Font;
using eng::FontStyle;
using eng::Rect;
using eng::TextAnchor;
using eng::TextLayout;
using eng::TextSettings;
using eng::Vec2;

// Fields not set here, such as truncate, keep the defaults of TextSettings; the truncation check
// turns that one on itself.
TextSettings Settings(float size, bool wrap = true, TextAnchor a = TextAnchor::UpperLeft) {
  TextSettings s;
  s.size = size;
  s.wrap = wrap;
  s.alignment = a;
  return s;
}

// Rebuilds each line as a string from its first/count range into the layout's shared codepoints.
// The cast keeps one byte per codepoint, so the comparison works only for ASCII samples.
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const auto& l : layout.lines()) {
    std::string s;
    for (uint32_t i = l.first; i < l.first + l.count; ++i) s += static_cast<char>(layout.codepoints()[i]);
    out.push_back(s);
  }
  return out;
}

TEST(Font, TheUiFacesLoad) {
  for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
    const Font& f = Font::Get(style);
    // An assertion rather than an expectation: the metrics below mean nothing for a face that did
    // not load.
    ASSERT_TRUE(f.loaded()) << f.path();
    EXPECT_GT(f.Ascent(100.0f), 80.0f);
    // A line is at least as tall as ascent plus descent, so stacked lines do not overlap. Descent
    // is added here as a positive distance.
    EXPECT_GT(f.LineHeight(100.0f), f.Ascent(100.0f) + f.Descent(100.0f) - 0.01f);
  }
  // Fails if both styles end up with the same face.
  EXPECT_GT(Font::Get(FontStyle::Bold).MeasureWidth("Glyphward", 40.0f), Font::Get(FontStyle::Normal).MeasureWidth("Glyphward", 40.0f));
}

// Needs the canvas and screen of UiTest because it measures a live Text element; the plain layout
// tests below run without them.
class TextMeasureTest : public ui_test::UiTest {};

TEST_F(TextMeasureTest, MeasurementIsStableForAGivenSize) {
  const std::string sample = "Wave 12 - Tap to continue";
  const Font& font = Font::Get(FontStyle::Normal);
  const float w40 = font.MeasureWidth(sample, 40.0f);
  EXPECT_GT(w40, 300.0f);
  EXPECT_LT(w40, 700.0f);
  EXPECT_NEAR(font.MeasureWidth(sample, 80.0f), 2.0f * w40, 1e-3f);  // widths scale with the size

  eng::Text* text = eng::CreateText(root(), "Label", sample, 40.0f);
  eng::RectOf(text->gameObject())->SetSizeDelta(Vec2(1000.0f, 100.0f));
  const float preferred = text->preferredWidth();
  EXPECT_FLOAT_EQ(preferred, w40);
  // The same at any screen size and before or after the glyphs have been drawn at any size.
  eng::UiMesh mesh;
  // Against the 1080 x 1920 reference these sizes give canvas scales of 0.5, 1 and 2, so the mesh
  // is built at three pixel sizes while the preferred width, in layout units, must not move.
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{2160, 3840}}) {
    eng::Screen::SetSize(w, h);
    eng::BuildUiMesh(mesh);
    EXPECT_FLOAT_EQ(text->preferredWidth(), preferred);
    EXPECT_FLOAT_EQ(font.MeasureWidth(sample, 40.0f), w40);
  }
  // With wrapping off the text is a single line, so its size is the plain measured width by one
  // line height.
  EXPECT_FLOAT_EQ(eng::MeasureText(sample, Settings(40.0f, false)).x, w40);
  EXPECT_FLOAT_EQ(eng::MeasureText(sample, Settings(40.0f, false)).y, font.LineHeight(40.0f));
}

TEST(TextLayout, BreaksLinesAtSpacesAndInsideOverlongWords) {
  const Font& font = Font::Get(FontStyle::Normal);
  const float size = 40.0f;
  const float fitsTwoWords = font.MeasureWidth("one two", size) + 1.0f;
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
    bool cutsWord;
  };
  const Case cases[] = {
      {"one two three", fitsTwoWords, {"one two", "three"}, false},
      {"one two   three", fitsTwoWords, {"one two", "three"}, false},
      {"one\ntwo three", 1e6f, {"one", "two three"}, false},
      {"one\r\ntwo", 1e6f, {"one", "two"}, false},
      {"well-known words", font.MeasureWidth("well-kn", size), {"well-", "known", "words"}, false},
      {"abcdefgh", font.MeasureWidth("abc", size) + 0.5f, {"abc", "def", "gh"}, true},
      {"", 100.0f, {""}, false},
      {"x", 0.0f, {"x"}, false},  // no room at all still shows one character a line
  };
  TextLayout layout;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    layout.Build(c.text, Settings(size), Rect{0, 0, c.width, 1000});
    EXPECT_EQ(Lines(layout), c.lines);
    EXPECT_EQ(layout.cutsWord(), c.cutsWord);
    for (const auto& l : layout.lines()) EXPECT_LE(l.width, std::max(c.width, font.MeasureWidth("x", size)) + 1e-3f);
  }
  // Without wrapping only hard breaks count.
  layout.Build("one two three", Settings(size, false), Rect{0, 0, 10, 1000});
  EXPECT_EQ(layout.lines().size(), 1u);
}

TEST(TextLayout, AlignsLinesInsideTheRect) {
  const Font& font = Font::Get(FontStyle::Normal);
  const Rect r{100, 200, 600, 300};
  const float width = font.MeasureWidth("Play", 50.0f), line = font.LineHeight(50.0f);
  struct Case {
    TextAnchor anchor;
    float left;
    float top;  // top of the line box
  };
  // y grows upwards, so the rect spans x 100..700 and y 200..500 with its middle at (400, 350). A
  // centred line box therefore has its top half a line above 350, and a bottom-aligned one a whole
  // line above 200.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 100, 500},
      {TextAnchor::MiddleCenter, 400 - width / 2, 350 + line / 2},
      {TextAnchor::LowerRight, 700 - width, 200 + line},
  };
  TextLayout layout;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    layout.Build("Play", Settings(50.0f, true, c.anchor), r);
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_NEAR(layout.lines()[0].x, c.left, 1e-3f);
    // The baseline lies one ascent below the top of the line box.
    EXPECT_NEAR(layout.lines()[0].baseline, c.top - font.Ascent(50.0f), 1e-3f);
  }
  // Truncation keeps only the lines that fit the height.
  TextSettings s = Settings(50.0f);
  s.truncate = true;
  layout.Build("a\nb\nc\nd\ne\nf\ng", s, r);
  // The cast drops the fraction, so a line that fits only in part is left out: a line height of 70
  // would give 300 / 70, that is 4 of the seven lines.
  EXPECT_EQ(layout.lines().size(), static_cast<size_t>(300.0f / line));
}

TEST(TextLayout, MalformedTextIsDrawnWithReplacements) {
  std::vector<uint32_t> cps;
  // The literal is split before "b" because a hex escape takes every hex digit that follows, and b
  // is one.
  eng::DecodeUtf8("a\xC3\xA9" "b\xFF\xE2\x82", cps);  // a, é, b, a stray byte, a cut-off sequence
  // Replacement goes byte by byte: one mark for the stray FF, then one each for E2 and 82, whose
  // third byte never comes.
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 'b', 0xFFFD, 0xFFFD, 0xFFFD}));
  TextLayout layout;
  // The first four bytes are a well-formed character beyond the 16-bit range; the lone FF is
  // invalid. Neither may break the line.
  layout.Build("\xF0\x9F\x98\x80 \xFF ok", Settings(30.0f), Rect{0, 0, 500, 100}, 1.0f);
  EXPECT_EQ(layout.lines().size(), 1u);
  EXPECT_GE(layout.quads().size(), 3u);  // missing glyphs draw as a replacement mark
}

}  // namespace

namespace {

TEST(Font, AMissingFaceMeasuresRoughlyAndDrawsNothing) {
  // Must exist before the font is constructed, since the load error is logged during construction.
  eng::LogCapture capture;
  Font missing(FontStyle::Normal, "/nonexistent/NoSuchFont.ttf");
  EXPECT_FALSE(missing.loaded());
  EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "/nonexistent/NoSuchFont.ttf"));
  // An estimated width above zero lets text still be laid out when the face is missing, although
  // no glyph can be baked for it.
  EXPECT_GT(missing.MeasureWidth("abc", 40.0f), 0.0f);
  eng::BakedGlyph g;
  EXPECT_FALSE(eng::FontAtlas::Get().Glyph(missing, 'a', 40.0f, g));
}

class TextFitTest : public ui_test::UiTest {};

TEST_F(TextFitTest, ALabelWithAMinimumShrinksToFitItsRectAndNoFurther) {
  const Font& font = Font::Get(FontStyle::Bold);
  struct Case {
    const char* what;
    const char* text;
    float minSize;
    float width, height;
    bool shrinks;
    bool atMinimum;
  };
  const float word = font.MeasureWidth("Schweifklammer", 46.0f);
  const float line = font.LineHeight(46.0f);
  const Case cases[] = {
      {"fits as it is", "Brace", 30.0f, word, line, false, false},
      {"a word too long for the width", "Schweifklammer", 30.0f, word * 0.8f, line, true, false},
      {"two lines in a one-line box", "WELLE 6/6 WELLE", 30.0f, word * 0.9f, line * 1.2f, true, false},
      {"no room even at the minimum", "Schweifklammer", 30.0f, word * 0.3f, line, true, true},
      {"without a minimum the size stays", "Schweifklammer", 0.0f, word * 0.5f, line, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Text* label = eng::CreateText(root(), "Label", c.text, 46.0f);
    label->fontStyle = FontStyle::Bold;
    label->minFontSize = c.minSize;
    eng::RectOf(label->gameObject())->SetSizeDelta(Vec2(c.width, c.height));
    const float size = label->LaidOutSize();
    EXPECT_EQ(label->settings().size, size);
    if (!c.shrinks) {
      EXPECT_EQ(size, 46.0f);
      continue;
    }
    EXPECT_LT(size, 46.0f);
    if (c.atMinimum) {
      EXPECT_EQ(size, c.minSize);
      continue;
    }
    EXPECT_GE(size, c.minSize);
    TextLayout layout;
    layout.Build(c.text, label->settings(), eng::RectOf(label->gameObject())->rect());
    EXPECT_FALSE(layout.cutsWord());
    EXPECT_LE(layout.size().y, c.height + 0.5f);
    TextSettings bigger = label->settings();
    bigger.size = size + 1.0f;
    layout.Build(c.text, bigger, eng::RectOf(label->gameObject())->rect());
    EXPECT_TRUE(layout.cutsWord() || layout.size().y > c.height + 0.5f) << "the largest size that fits";
    // A new text is fitted anew.
    label->text = "Brace";
    EXPECT_EQ(label->LaidOutSize(), 46.0f);
  }
}

}  // namespace
