// SkillCardPanel: the glyph-card screen of the menu: one card per glyph the game listens to, in
// the configuration's order, scrolled back to the top each time it opens. Cards are made once,
// the first time they are needed, and refreshed on every display.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/presentation/game_panel_controller.h"

namespace eng {
class Transform;
}

namespace game {

class SymbolCardComponent;

class SkillCardPanel : public GamePanelController<SkillCardPanel> {
 public:
  // Designer-set.
  eng::Ref<eng::Button> CloseButton;
  std::shared_ptr<const eng::Prefab> SymbolCardComponentPrefab;
  eng::Ref<eng::Transform> SymbolCardParent;  // the scrolled content

  // Run time.
  std::vector<eng::Ref<SymbolCardComponent>> SymbolCardComponents;
  eng::Vec3 startLocalPosition{0.0f};

  void Start() override;

 protected:
  void InitPanel() override;
  void DisplayInternal() override;

 private:
  void RememberStart();
  bool startRemembered_ = false;
};

}  // namespace game
