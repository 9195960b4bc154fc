// LocalizedLabel: keeps a text element in the current language. With a Key, it shows the key's
// text when it comes to life and again after every language change; a key with no text leaves
// the element showing what the designer wrote (and logs the missing key). An empty Key does
// nothing, ever.
//
// LocalizedStringAttribute marks designer fields that hold localization keys rather than display
// text; it is a plain string at run time.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/data/text_format.h"

namespace game {

using LocalizedStringAttribute = std::string;

class LocalizedLabel : public eng::Component {
 public:
  LocalizedLabel() = default;
  // A copy (Instantiate of a live object) finds its own text element and subscribes when it wakes.
  LocalizedLabel(const LocalizedLabel& other) : eng::Component(other), Key(other.Key) {}

  LocalizedStringAttribute Key;  // designer-set
  eng::Ref<eng::Text> Text;     // the text element on the same object, found at creation

  void Localize(std::string_view key);
  // With formatting arguments; a language change shows the plain text of Key again.
  void Localize(std::string_view key, TextArgs args);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(const std::string& text);

  eng::ListenerToken token_ = 0;
  bool subscribed_ = false;
};

}  // namespace game
