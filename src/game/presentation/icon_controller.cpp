/*
 * Fills in an icon's sprite and switches highlight and label together, depending on whether the
 * text is empty. Each linked element is optional and skipped when absent.
 */
#include "game/presentation/icon_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

void IconController::Init(std::shared_ptr<eng::Sprite> icon, const std::string& highlightText) {
  if (eng::UiImage* image = Icon.Get()) image->sprite = std::move(icon);
  const bool show = !highlightText.empty();
  if (eng::GameObject* h = Highlight.Get()) h->SetActive(show);
  if (eng::Text* label = HighlightText.Get()) {
    label->gameObject()->SetActive(show);
    label->text = highlightText;
  }
}

}  // namespace game
