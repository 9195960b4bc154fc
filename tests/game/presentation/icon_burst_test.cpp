// Icon bursts: every icon flies out, lands in its target (or shrinks in place) and goes, tapping
// the haptics once per landing only for small bursts with a target.
#include <gtest/gtest.h>

#include "engine/platform/haptics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/data/prefab_config.h"
#include "game/presentation/icon_controller.h"
#include "game/presentation/utils.h"
#include "presentation_fixture.h"

namespace {

using presentation_test::PresentationTest;

// Launches icon bursts through Utils::BurstIcons and follows the icons until they are gone. A
// template is registered through PrefabConfig first, since a burst builds its icons from it; the
// fixture registers one with an IconController, and the last test replaces it with one lacking it.
// Results are read from the live controllers, the children of the canvas and the haptics history,
// which SetUp clears.
void RegisterIconTemplate(bool withController) {
  game::PrefabConfig config;
  // The flag is captured by value because the prefab is built from later, after this function has
  // returned.
  eng::Prefab prefab{"icon_prefab", [withController](eng::Transform* parent) {
                       eng::GameObject* root = eng::NewUiObject("Icon", parent);
                       eng::UiImage* image = eng::CreateImage(root->transform(), "Image", eng::Color::White());
                       if (withController) root->AddComponent<game::IconController>()->Icon = image;
                       return root;
                     }};
  config.prefabs.push_back(game::PrefabMap{"icon_prefab", {std::make_shared<const eng::Prefab>(std::move(prefab))}});
  config.Initialize();
}

class IconBurstTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    RegisterIconTemplate(true);
    canvas = eng::CreateCanvas("Canvas");
    counter = eng::NewUiObject("Counter", canvas->transform());
    eng::RectOf(counter)->SetAnchoredPosition(eng::Vec2(400.0f, 850.0f));
    eng::Haptics::enabled = true;
    eng::Haptics::ClearHistory();
  }
  static size_t Icons() { return eng::FindObjectsOfType<game::IconController>(true).size(); }

  eng::Canvas* canvas = nullptr;
  eng::GameObject* counter = nullptr;
};

// The cases sit on both sides of the size limit: 19 icons still tap 19 times, 25 do not tap at
// all. Ten icons without a target show that size alone is not enough.
TEST_F(IconBurstTest, SmallBurstsIntoATargetTapOncePerIcon) {
  struct Case {
    const char* what;
    int count;
    bool withTarget;
    size_t taps;
  };
  const Case cases[] = {
      {"ten into the counter", 10, true, 10},
      {"nineteen into the counter", 19, true, 19},
      {"twenty-five into the counter", 25, true, 0},
      {"ten without a target", 10, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Haptics::ClearHistory();
    game::Utils::BurstIcons("sc_icon", eng::Vec3(540.0f, 600.0f, 0.0f), canvas->transform(),
                            c.withTarget ? counter->transform() : nullptr, c.count, 0.3f, 1.0f, "");
    EXPECT_EQ(Icons(), static_cast<size_t>(c.count));
    // The wait grows with the number of icons: 1.3 s for ten, 2.05 s for twenty-five, including
    // half a second to spare.
    StepSeconds(0.3 + 0.05 * c.count + 0.5);
    EXPECT_EQ(Icons(), 0u);
    EXPECT_EQ(eng::Haptics::history().size(), c.taps);
    for (eng::HapticPulse p : eng::Haptics::history()) EXPECT_EQ(p, eng::HapticPulse::Light);
  }
}

TEST_F(IconBurstTest, IconsFlyOutThenIntoTheTarget) {
  game::Utils::BurstIcons("sc_icon", eng::Vec3(540.0f, 600.0f, 0.0f), canvas->transform(), counter->transform(), 1,
                          0.5f, 2.0f, "x3");
  auto* icon = eng::FindObjectOfType<game::IconController>(true);
  ASSERT_NE(icon, nullptr);
  // The icon destroys itself on landing; the Ref turns false then, while the raw pointer must no
  // longer be used.
  eng::Ref<eng::GameObject> ref = icon->gameObject();
  EXPECT_EQ(icon->transform()->parent(), canvas->transform());
  EXPECT_EQ(icon->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);  // drawn on top
  EXPECT_EQ(icon->transform()->localScale, eng::Vec3(2.0f));
  Step(30);  // 0.5 s out
  const float out = glm::length(icon->transform()->position() - eng::Vec3(540.0f, 600.0f, 0.0f));
  // The distance is random within a range: on a screen 1080 wide it lies between 108 and 216, with
  // half a unit of tolerance.
  EXPECT_GE(out, 1080.0f / 10.0f - 0.5f);  // screen width over 10 .. 5
  EXPECT_LE(out, 1080.0f / 5.0f + 0.5f);
  // This makes 59 frames, one short of the full second that the way out and the way in take
  // together, so the icon still exists but is close to the counter.
  Step(29);  // nearly in
  ASSERT_TRUE(ref);
  EXPECT_LT(glm::length(icon->transform()->position() - counter->transform()->position()), 20.0f);
  Step(3);
  EXPECT_FALSE(ref);
}

TEST_F(IconBurstTest, TemplatesWithoutAnIconControllerAreDiscarded) {
  RegisterIconTemplate(false);
  game::Utils::BurstIcons("sc_icon", eng::Vec3(540.0f, 600.0f, 0.0f), canvas->transform(), counter->transform(), 5,
                          0.3f, 1.0f, "");
  Step();
  // The icons were built under the canvas, so a count of 1 after a single frame shows that all
  // five have been removed again.
  EXPECT_EQ(canvas->transform()->childCount(), 1);  // only the counter
  StepSeconds(1.0);
  EXPECT_TRUE(eng::Haptics::history().empty());
}

}  // namespace
