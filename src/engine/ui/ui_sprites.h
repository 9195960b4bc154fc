// The UI's own small shapes, generated once: a nine-sliced rounded rectangle for panels and
// buttons, a circle for knobs and dots, and a check mark. White, so an image's colour tints them.
#pragma once

#include <memory>

namespace eng {

struct Sprite;

class UiSprites {
 public:
  // Corner radius 24 layout units (sliced borders of 28), for panels, buttons and fields.
  static std::shared_ptr<Sprite> RoundedRect();
  static std::shared_ptr<Sprite> Circle();
  static std::shared_ptr<Sprite> CheckMark();
};

}  // namespace eng
