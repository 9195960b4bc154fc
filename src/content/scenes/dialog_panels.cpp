#include "content/scenes/dialog_panels.h"

#include <string>

#include "content/scenes/settings_panel_builder.h"
#include "content/ui/tutorial_hand.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/data/template_library.h"

namespace content {

namespace {

// The hand on the menu's Play button, until the player first presses it.
constexpr const char* kPlayButtonName = "PlayButton";
constexpr const char* kPlayHandEvent = "menu_play";

void Place(const char* templateId) {
  if (auto found = game::TemplateLibrary::Find(templateId)) {
    eng::Instantiate(*found);
  } else {
    eng::Log::Error(std::string("The template \"") + templateId + "\" is not registered");
  }
}

// The first button of that name in the canvas tree, depth first.
eng::Button* FindButton(eng::Transform* parent, const char* name) {
  for (int i = 0; i < parent->childCount(); ++i) {
    eng::Transform* child = parent->GetChild(i);
    if (child->gameObject()->name == name)
      if (auto* button = child->gameObject()->GetComponent<eng::Button>()) return button;
    if (eng::Button* found = FindButton(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void AddDialogPanels(eng::Transform* canvas, SettingsButtonCorner corner) {
  AddSettingsPanel(corner);
  Place("dialog_panel");
  Place("yes_no_panel");
  Place("confirmation_panel");
  if (eng::Button* play = FindButton(canvas, kPlayButtonName)) AddTutorialHand(play, kPlayHandEvent);
}

}  // namespace content
