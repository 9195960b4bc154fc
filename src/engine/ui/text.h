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
};

}  // namespace eng
