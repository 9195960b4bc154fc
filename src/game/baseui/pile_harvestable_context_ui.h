// PileHarvestableContextUI: a fill bar over a resource pile (a wheat field, a heap of bones) showing
// how much of it is left. Steps aside while the camera presents something or the land grows.
#pragma once

#include "engine/core/ref.h"
#include "game/worldui/context_ui.h"

namespace eng {
class Slider;
}

namespace game {

class HarvestablePileController;

class PileHarvestableContextUI : public ContextUI {
 public:
  // ---- designer values ----
  eng::Ref<eng::Slider> Slider;

  // ---- run-time ----
  eng::Ref<HarvestablePileController> harvestablePileController;

  void Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) override;
  void UpdateContextUI() override;
};

}  // namespace game
