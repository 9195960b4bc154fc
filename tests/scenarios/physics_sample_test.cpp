// The physics sample played headless for a minute: nothing tunnels through the ground or escapes
// the field, the pad's clock runs while the parcel stands on it, and a tap lifts a walker.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"

namespace {

class PhysicsSampleScene : public testing_support::EngineTest {
 protected:
  static void Load() {
    const auto* entry = eng::SceneManager::Find("PhysicsSample");
    ASSERT_NE(entry, nullptr);
    eng::Runtime::Get().LoadSceneNow(entry->buildIndex);
  }
  // The field's frame: across and along, as the scene lays it out (45 degrees to the world axes).
  static eng::Vec2 OnField(const eng::Vec3& p) {
    const float k = 0.70710678f;
    return eng::Vec2((p.x - p.z) * k, (p.x + p.z) * k);
  }
  static double PadSeconds() {
    eng::GameObject* timer = eng::FindGameObject("Timer");
    auto* text = timer ? timer->GetComponent<eng::TextRenderer>() : nullptr;
    return text ? std::atof(text->text.c_str()) : -1.0;
  }
};

TEST_F(PhysicsSampleScene, EverythingStaysOnTheFieldAndThePadKeepsTime) {
  eng::LogCapture log;
  Load();
  StepSeconds(60.0);
  int bodies = 0;
  for (const auto& go : eng::Runtime::Get().objects()) {
    if (!go->IsAlive() || !go->GetComponent<eng::Rigidbody>()) continue;
    ++bodies;
    SCOPED_TRACE(go->name);
    eng::Vec3 p = go->transform()->position();
    eng::Vec2 f = OnField(p);
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(std::fabs(f.x), 4.6f);
    EXPECT_LT(std::fabs(f.y), 11.1f);
  }
  EXPECT_EQ(bodies, 5 + 18 + 1);  // walkers, crates, the parcel
  // The parcel stood on the pad for part of the minute at least.
  EXPECT_GT(PadSeconds(), 1.0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(PhysicsSampleScene, ATapLiftsWhatTheRayMeets) {
  Load();
  StepSeconds(1.0);
  eng::GameObject* walker = eng::FindGameObject("Walker");
  ASSERT_NE(walker, nullptr);
  eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  const float restingY = walker->transform()->position().y;
  eng::Vec3 screen = cam->WorldToScreenPoint(walker->transform()->position());
  eng::Input::QueueMouseButton(0, true, eng::Vec2(screen));
  Step(1);
  eng::Input::QueueMouseButton(0, false, eng::Vec2(screen));
  Step(12);
  EXPECT_GT(walker->transform()->position().y, restingY + 0.3f);
}

}  // namespace
