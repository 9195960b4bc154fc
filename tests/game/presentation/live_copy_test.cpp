// Copies of live objects (Instantiate of a scene object, as the level does with its backdrop and
// units): each effect component of the copy keeps the designer values and runs on its own,
// never sharing the original's registration, renderers or resting place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/color_overlay_flasher.h"
#include "game/presentation/object_shake.h"
#include "game/presentation/texture_scrolling.h"
#include "game/presentation/utils.h"
#include "presentation_fixture.h"

namespace {

using presentation_test::PresentationTest;
using LiveCopyTest = PresentationTest;

// Each case builds an original, sets its effect running, copies it with Instantiate partway
// through, then steps frames and checks both objects. The point of copying mid-effect is that
// half-finished state (elapsed time, swapped materials, a displaced position) is what a copy could
// wrongly share or freeze. Differing values or places for original and copy make any cross-talk
// visible. The last case makes no copy: it drives one texture offset with extreme speeds.
TEST_F(LiveCopyTest, CopiedCountdownsEachRunTheirOwnCourse) {
  // What happens to the copy right after it is made, and whether each object is gone in time.
  const struct {
    const char* name;
    bool hideCopy;
  } cases[] = {{"both counting", false}, {"copy hidden at once", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* original = eng::NewGameObject("Spark");
    original->transform()->SetPosition(OnScreen());
    auto* countdown = original->AddComponent<game::AutoDestroy>();
    countdown->destroyAfter = 0.5f;
    // Three frames put the original 0.05 s ahead, so the two countdowns of 0.5 s have different
    // starting points.
    Step(3);
    eng::GameObject* copy = eng::Instantiate(original);
    auto* copied = copy->GetComponent<game::AutoDestroy>();
    EXPECT_EQ(copied->destroyAfter, 0.5f);
    if (c.hideCopy) copy->SetActive(false);
    auto* controller = game::AutoDestroyController::Instance();
    EXPECT_TRUE(controller->IsRegistered(countdown));
    // A copy hidden right after it is made must not stay with the controller, while the original
    // stays registered in both cases.
    EXPECT_EQ(controller->IsRegistered(copied), !c.hideCopy);

    // Weak references are taken before time runs on, because the raw pointers can no longer be
    // used once the objects are destroyed; a Ref then tests false.
    const eng::Ref<eng::GameObject> originalRef = original, copyRef = copy;
    StepSeconds(0.6);
    EXPECT_FALSE(originalRef) << "the original's countdown ended";
    if (!c.hideCopy) {
      EXPECT_FALSE(copyRef) << "the copy counted down from its own start";
    }
    // A hidden copy may outlive the wait, so it is removed here and the next case starts without
    // it.
    if (copyRef) eng::Destroy(copy);
    Step();
  }
}

TEST_F(LiveCopyTest, CopyOfAFlashingObjectFinishesItsFlashOnItsOwnMeshes) {
  eng::GameObject* original = eng::CreatePrimitive(eng::PrimitiveType::Box, "Golem");
  auto* flasher = original->AddComponent<game::ToonMaterialFlasher>();
  // Both flashers must outlive their flash, since they are questioned and one is flashed again
  // afterwards; the copy inherits this setting.
  flasher->AutoDestroyWhenFinished = false;
  flasher->Flash(0.0f);
  // 12 frames are 0.2 s, a quarter of the 0.8 s fade, so the copy is made while its source is
  // still lit.
  Step(12);
  eng::GameObject* copy = eng::Instantiate(original);
  copy->transform()->SetPosition(eng::Vec3(3.0f, 0.0f, 10.0f));
  auto* copied = copy->GetComponent<game::ToonMaterialFlasher>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(game::ToonMaterialFlasherController::Instance()->Contains(copied));
  StepSeconds(1.0);
  const auto intensity = [](eng::GameObject* go) {
    // The fallback of -1 tells a mesh whose intensity was not written from one that was written
    // back to 0.
    return go->GetComponent<eng::MeshRenderer>()->propertyOverrides().GetFloat(eng::ShaderProperty::ShnIntense, -1.0f);
  };
  EXPECT_FALSE(copied->isFlashing());
  EXPECT_EQ(intensity(copy), 0.0f);
  // A second flash of the copy lights the copy alone.
  copied->Flash(0.0f);
  Step();
  // One frame into a full flash the intensity is 1 - 1/48, about 0.98, while the original must
  // stay at exactly 0.
  EXPECT_GT(intensity(copy), 0.9f);
  EXPECT_EQ(intensity(original), 0.0f);
  EXPECT_FALSE(flasher->isFlashing());
}

TEST_F(LiveCopyTest, CopyMadeMidSpriteFlashEndsWithItsOwnMaterialsBack) {
  eng::GameObject* original = eng::NewGameObject("Pile");
  auto own = std::make_shared<eng::Material>(eng::ShaderKind::Sprite);
  auto* sprite = original->AddComponent<eng::SpriteRenderer>();
  sprite->SetSharedMaterial(own);
  game::Utils::FlashSprite(original);
  StepSeconds(0.1);
  // At this moment the original's renderer holds the flash material, not its own, so the copy has
  // to learn the material to return to from somewhere other than the renderer.
  eng::GameObject* copy = eng::Instantiate(original);
  auto* copiedSprite = copy->GetComponent<eng::SpriteRenderer>();
  EXPECT_NE(copiedSprite->sharedMaterial(), sprite->sharedMaterial()) << "the copy flashes with materials of its own";
  // Equal overlay amounts show that the copy carries on from the same point of the flash instead
  // of starting over.
  EXPECT_NEAR(copiedSprite->sharedMaterial()->GetFloat(eng::ShaderProperty::OverlayAmount),
              sprite->sharedMaterial()->GetFloat(eng::ShaderProperty::OverlayAmount), 1e-4);
  StepSeconds(0.6);
  EXPECT_EQ(sprite->sharedMaterial(), own);
  // Both renderers end on the same shared material: the copy gives up its temporary one and takes
  // back the asset, not a duplicate of it.
  EXPECT_EQ(copiedSprite->sharedMaterial(), own);
  EXPECT_EQ(copy->GetComponent<game::ColorOverlayFlasher>(), nullptr);
}

TEST_F(LiveCopyTest, CopyShakesAroundItsOwnRestingPlace) {
  eng::GameObject* original = eng::NewGameObject("Crate");
  auto* shake = original->AddComponent<game::ObjectShake>();
  shake->Time = 0.2f;
  Step();
  shake->Shake();
  // Two of the shake's 12 frames have passed, so the original is copied in the middle of its
  // movement.
  Step(2);
  eng::GameObject* copy = eng::Instantiate(original);
  copy->transform()->localPosition = eng::Vec3(5.0f, 0.0f, 0.0f);
  Step();
  copy->GetComponent<game::ObjectShake>()->Shake();
  StepSeconds(0.5);
  // Exact equality is meant: the shake must put the resting position back, not merely end close to
  // it. Had the copy kept the original's resting place, it would finish at the origin.
  EXPECT_EQ(copy->transform()->localPosition, eng::Vec3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(original->transform()->localPosition, eng::Vec3(0.0f));
}

TEST_F(LiveCopyTest, CopiedTextureOffsetMovesTheCopysTexture) {
  eng::GameObject* original = eng::CreatePrimitive(eng::PrimitiveType::Box, "Belt");
  auto* offset = original->AddComponent<game::TextureOffset>();
  offset->OffsetSpeed = eng::Vec2(0.6f, 0.0f);
  Step();
  eng::GameObject* copy = eng::Instantiate(original);
  // Original and copy scroll along different axes, so movement on the wrong one shows up at once.
  // For the copy, 0.3 per second over 0.5 s gives about 0.15, above the 0.1 asked for below.
  copy->GetComponent<game::TextureOffset>()->OffsetSpeed = eng::Vec2(0.0f, 0.3f);
  StepSeconds(0.5);
  const eng::Vec2 originalOffset = original->GetComponent<eng::MeshRenderer>()->material()->mainTextureOffset();
  const eng::Vec2 copyOffset = copy->GetComponent<eng::MeshRenderer>()->material()->mainTextureOffset();
  EXPECT_EQ(originalOffset.y, 0.0f) << "the copy does not drive the original's texture";
  EXPECT_GT(copyOffset.y, 0.1f);
}

// Speeds far outside any table value must not stall the frame nor leave the offset broken.
TEST_F(PresentationTest, TextureOffsetStaysInRangeForAnySpeed) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float speed;
    // At 6.0e9 one frame of 1/60 s moves the offset by 1e8. Wrapping that by subtracting 1 in a
    // loop would not end, because a float above 2^24 (16777216) no longer changes when 1 is taken
    // away. The infinite multiplier is tried with an ordinary speed, and 0.25 is the everyday
    // case.
    float mult;
  } cases[] = {{6.0e9f, 1.0f}, {-6.0e9f, 1.0f}, {inf, 1.0f}, {-inf, 1.0f}, {std::nanf(""), 1.0f}, {1.0f, inf}, {0.25f, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " x " << c.mult);
    eng::GameObject* belt = eng::CreatePrimitive(eng::PrimitiveType::Box, "Belt");
    auto* offset = belt->AddComponent<game::TextureOffset>();
    offset->OffsetSpeed = eng::Vec2(c.speed, c.speed);
    offset->SetSpeedMult(c.mult);
    Step(3);
    for (float v : {offset->currentOffset.x, offset->currentOffset.y}) {
      // NaN and infinity need this check of their own to be reported clearly; the bounds after it
      // also hold negative speeds to the range 0 to 1.
      EXPECT_TRUE(std::isfinite(v));
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
    eng::Destroy(belt);
  }
}

}  // namespace
