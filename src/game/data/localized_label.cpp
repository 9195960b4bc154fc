/*
 * Shows the text for a key at wake-up and repeats it on each language change through a listener
 * that stays until OnDestroy.
 */
#include "game/data/localized_label.h"

#include "engine/core/game_object.h"
#include "game/data/data_loader.h"
#include "game/data/localization_service.h"

namespace game {

void LocalizedLabel::Awake() {
  if (Key.empty()) return;
  // Must precede Localize, since Show writes through Text and does nothing without an element.
  Text = GetComponent<eng::Text>();
  Localize(Key);
  token_ = LocalizationService::onLanguageChange.Add([this] { Localize(Key); });
  subscribed_ = true;
}

// The listener captures this, so leaving it registered would call into a destroyed label. The flag
// covers labels with an empty Key, which did not subscribe.
void LocalizedLabel::OnDestroy() {
  if (subscribed_) LocalizationService::onLanguageChange.Remove(token_);
  subscribed_ = false;
}

void LocalizedLabel::Localize(std::string_view key) {
  std::string text;
  if (DataLoader::Instance().TryGetLocalized(key, text)) Show(text);
}

void LocalizedLabel::Localize(std::string_view key, TextArgs args) {
  std::string text;
  if (DataLoader::Instance().TryGetLocalized(key, text, args)) Show(text);
}

void LocalizedLabel::Show(const std::string& text) {
  if (eng::Text* element = Text.Get()) element->text = text;
}

}  // namespace game
