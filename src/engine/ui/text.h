// Text: a string drawn in the UI font inside the element's rect, with a size (em size in layout
// units), colour, alignment, line spacing, wrapping and a bold style. The layout is cached and
// redone only when the string, the settings, the rect or the atlas resolution it needs change.
#pragma once

#include <string>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"

namespace eng {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  Text() = default;
  Text(const Text& other);  // designer values; the layout cache starts empty

  std::string text;
  float fontSize = 40.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  // Overflow by default: a text shows all of the string it is given, even past its rect.
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  // Shrink to fit, for labels in boxes of a fixed size (cards, pills, buttons) whose texts differ
  // from language to language: above 0, the text is laid out at the largest size from fontSize
  // down to this one at which no word is cut and the lines stay inside the rect. At 0 (the
  // default) it is always laid out at fontSize.
  float minFontSize = 0.0f;

  // The size the text is laid out at: fontSize, or with minFontSize the size that fits. Worked
  // out again only when the string, the sizes, the style or the rect change.
  float LaidOutSize() const;

  // The size the string needs: on one line per hard break, and wrapped at the rect's width.
  float preferredWidth() const;
  float preferredHeight() const;
  int lineCount() const;
  TextSettings settings() const;

  void Populate(UiMeshWriter& out, const UiNode& node) override;

 private:
  struct CacheKey {
    float size = -1.0f, spacing = 0.0f;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false, truncate = false;
    Rect rect;
    int tier = -1;
    bool operator==(const CacheKey&) const = default;
  };
  TextLayout layout_;
  CacheKey key_;
  std::string laidOut_;

  struct FitKey {
    float size = -1.0f, minSize = 0.0f, spacing = 0.0f, width = 0.0f, height = 0.0f;
    FontStyle style = FontStyle::Normal;
    bool wrap = false;
    bool operator==(const FitKey&) const = default;
  };
  mutable FitKey fitKey_;
  mutable std::string fitText_;
  mutable float fitSize_ = 0.0f;
};

}  // namespace eng
