// BuildingBlockContextUI: the panel of a building site covered by harvestables. While some of them
// still stand inside the land it asks the player to clear the area, with a counter of what is
// left; once the site is clear and its order open it calls the player to build. Off screen, an
// arrow at the edge of the view points to the site (fading with distance while the order is open).
// The counter follows the site's list one frame late.
#pragma once

#include "engine/core/ref.h"
#include "game/worldui/out_of_view_context_ui.h"

namespace eng {
class Text;
}

namespace game {

class BuildingBlockController;

class BuildingBlockContextUI : public OutOfViewContextUI {
 public:
  // ---- designer values ----
  eng::Ref<eng::GameObject> ClearAreaNotif;
  eng::Ref<eng::GameObject> OrderAreaNotif;
  eng::Ref<eng::Text> Counter;
  eng::Ref<eng::GameObject> ClearAreaContainer;

  // ---- run-time ----
  eng::Ref<game::BuildingBlockController> BuildingBlockController;
  int Count = -1;
  bool ClearAreaActive = false;
  bool OrderActive = false;

  void Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) override;
  void UpdateContextUI() override;
  bool ShowContainer() const override;
  void UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) override;

  // Something to tell the player: the area to clear, or the order to fill.
  bool IsActive() const { return ClearAreaActive || OrderActive; }

 private:
  void RefreshOrderActive();
};

}  // namespace game
