// IconController: the flying icon of a burst (coins, cards, experience), with an optional
// highlighted label such as "x3".
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
class UiImage;
struct Sprite;
}  // namespace eng

namespace game {

class IconController : public eng::Component {
 public:
  eng::Ref<eng::UiImage> Icon;
  eng::Ref<eng::GameObject> Highlight;
  eng::Ref<eng::Text> HighlightText;

  // Shows the sprite; the highlight and its label only for a non-empty text.
  void Init(std::shared_ptr<eng::Sprite> icon, const std::string& highlightText);
};

}  // namespace game
