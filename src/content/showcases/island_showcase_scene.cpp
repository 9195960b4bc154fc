// "IslandWalkShowcase": the island with a thumb on the joystick, for pictures of the avatar on the
// move (`make shot SHOT_SCENES=IslandWalkShowcase`): a finger goes down once the arrival fade has
// cleared and drags up and to the right, and stays there.
#include "content/scenes/island_scene.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"

namespace content {
namespace {

class ScriptedThumb : public eng::Component {
 public:
  void Update() override {
    const eng::Vec2 down(eng::Screen::width * 0.5f, eng::Screen::height * 0.3f);
    ++frame_;
    if (frame_ == 40) eng::Input::QueueTouch(0, eng::TouchPhase::Began, down);
    if (frame_ == 42) eng::Input::QueueTouch(0, eng::TouchPhase::Moved, down + eng::Vec2(0.45f, 1.0f) * 120.0f);
  }

 private:
  int frame_ = 0;
};

void Build(eng::Scene&) {
  BuildIsland();
  eng::NewGameObject("Thumb")->AddComponent<ScriptedThumb>();
}

const bool registered = (eng::SceneManager::Register("IslandWalkShowcase", kIslandWalkShowcaseIndex, Build), true);

}  // namespace
}  // namespace content
