// The toon flash: full at once, fading over 0.8 s, then gone; kept and ping-ponging when looping.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/presentation/utils.h"
#include "presentation_fixture.h"

namespace {

using presentation_test::PresentationTest;

// Flashes a box with a sphere as its child and reads the result back from the property overrides
// of their mesh renderers. Time advances in whole frames, and each frame takes 1/48 off the
// intensity, which is what the expected numbers are built on. The flasher sits on the parent
// alone, yet the child must show the same values. Tests that need the flasher after its fade turn
// off AutoDestroyWhenFinished before calling Flash.
class ToonFlashTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    target = eng::CreatePrimitive(eng::PrimitiveType::Box, "Unit");
    child = eng::CreatePrimitive(eng::PrimitiveType::Sphere, "Head", target->transform());
    flasher = target->AddComponent<game::ToonMaterialFlasher>();
  }
  float Intensity(eng::GameObject* go) const {
    return go->GetComponent<eng::MeshRenderer>()->propertyOverrides().GetFloat(eng::ShaderProperty::ShnIntense, -1.0f);
  }

  eng::GameObject *target = nullptr, *child = nullptr;
  game::ToonMaterialFlasher* flasher = nullptr;
};

TEST_F(ToonFlashTest, FadesFromFullToNothingOverTheFadeTime) {
  game::Utils::FlashToon(target);
  const struct {
    int frames;  // 1/60 s each, since the flash
    float intensity;
  } samples[] = {{1, 1.0f - 1.0f / 48.0f}, {12, 0.75f}, {24, 0.5f}, {36, 0.25f}, {48, 0.0f}, {53, 0.0f}};
  int stepped = 0;
  for (const auto& s : samples) {
    // Frame counts in the table are totals since the flash, so only the difference is stepped: 1,
    // then 11, then 12 and so on.
    Step(s.frames - stepped);
    stepped = s.frames;
    SCOPED_TRACE(s.frames);
    EXPECT_NEAR(Intensity(target), s.intensity, 1e-4);
    EXPECT_NEAR(Intensity(child), s.intensity, 1e-4);  // one block for the whole object
    // The intensity is 0 from frame 48, but the flasher must still be there at frame 53.
    ASSERT_NE(target->GetComponent<game::ToonMaterialFlasher>(), nullptr);
  }
  Step(2);  // past 1.1 of the way: the flasher removes itself
  EXPECT_EQ(target->GetComponent<game::ToonMaterialFlasher>(), nullptr);
  EXPECT_EQ(Intensity(target), 0.0f);
}

TEST_F(ToonFlashTest, ResetEndsAFlashAtOnce) {
  flasher->AutoDestroyWhenFinished = false;
  flasher->Flash(0.0f);
  Step(6);
  flasher->ResetFlash();
  // Read before another frame runs, so ResetFlash itself has to write the 0; the three frames
  // after it show that the fade does not resume.
  EXPECT_EQ(Intensity(target), 0.0f);
  EXPECT_FALSE(flasher->isFlashing());
  Step(3);
  EXPECT_EQ(Intensity(target), 0.0f);
}

TEST_F(ToonFlashTest, LoopingFlashPingPongs) {
  flasher->AutoDestroyWhenFinished = false;
  flasher->Loop = true;
  flasher->Flash(0.0f);
  Step(54);  // the fade out ends; the way back begins
  EXPECT_EQ(flasher->direction(), -1);
  Step(24);
  // 24 frames back from the end of the fade is half of 48. Starting from the overshoot at 54/48
  // instead would give 30/48 of the way and an intensity of 0.375.
  EXPECT_NEAR(Intensity(target), 0.5f, 1e-4);
  Step(30);
  EXPECT_EQ(flasher->direction(), 1);
  EXPECT_NE(target->GetComponent<game::ToonMaterialFlasher>(), nullptr);
}

TEST_F(ToonFlashTest, TintAndFlashShareTheBlock) {
  flasher->AutoDestroyWhenFinished = false;
  flasher->SetColor(eng::Color(1.0f, 0.5f, 0.5f));
  // The argument is how far into the fade the flash starts: 0.5 begins at half intensity, and one
  // frame later 1/48 is gone.
  flasher->Flash(0.5f);
  Step();
  const eng::PropertySheet& block = child->GetComponent<eng::MeshRenderer>()->propertyOverrides();
  EXPECT_EQ(block.GetColor(eng::ShaderProperty::Color), eng::Color(1.0f, 0.5f, 0.5f));
  EXPECT_NEAR(block.GetFloat(eng::ShaderProperty::ShnIntense), 0.5f - 1.0f / 48.0f, 1e-4);
}

}  // namespace
