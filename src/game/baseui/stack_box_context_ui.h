// StackBoxContextUI: the counter over a stack box, "units/capacity", with a MAX badge in its place
// while the box is full and a "+n" notice that pops up each time the box's capacity grows (after a
// building upgrade). The notice's auto-destroy only switches it off, so it can show again.
// Steps aside while the camera presents something or the land grows.
#pragma once

#include "engine/core/ref.h"
#include "game/worldui/context_ui.h"

namespace eng {
class Text;
}

namespace game {

class AutoDestroy;
class StackBox;

class StackBoxContextUI : public ContextUI {
 public:
  // ---- designer values ----
  eng::Ref<eng::GameObject> MaxContainer;
  eng::Ref<eng::GameObject> UpgradedContainer;  // the increase notice
  eng::Ref<AutoDestroy> UpgradedAutoDestroy;     // switches the notice off again
  eng::Ref<eng::Text> StackCounterText;
  eng::Ref<eng::Text> UpgradedStackText;

  // ---- run-time ----
  eng::Ref<game::StackBox> StackBox;
  int currentStack = -1;
  int currentMax = -1;

  void Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) override;
  void UpdateContextUI() override;

 private:
  void UpdateMaxIndicator();
};

}  // namespace game
