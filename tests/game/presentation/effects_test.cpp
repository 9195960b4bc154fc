// The object shake and the sprite overlay flash: both must leave the object as they found it.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/color_overlay_flasher.h"
#include "game/presentation/object_shake.h"
#include "game/presentation/utils.h"
#include "presentation_fixture.h"

namespace {

using presentation_test::PresentationTest;

TEST_F(PresentationTest, ShakeStaysWithinItsDistanceAndComesBackToRest) {
  eng::GameObject* go = eng::NewGameObject("Crate");
  go->transform()->localPosition = eng::Vec3(2.0f, 1.0f, 0.0f);
  auto* shake = go->AddComponent<game::ObjectShake>();
  shake->Time = 0.3f;
  shake->Distance = 0.2f;
  shake->Shake();  // before its first frame: the rest is where it stands now
  bool moved = false;
  for (int i = 0; i < 15; ++i) {
    Step();
    const float off = glm::length(go->transform()->localPosition - eng::Vec3(2.0f, 1.0f, 0.0f));
    EXPECT_LE(off, 0.2f + 1e-5f);
    moved |= off > 1e-4f;
  }
  EXPECT_TRUE(moved);
  shake->Shake();
  Step(3);
  shake->Shake();  // a new shake replaces the running one
  StepSeconds(0.5);
  EXPECT_EQ(go->transform()->localPosition, eng::Vec3(2.0f, 1.0f, 0.0f));
}

TEST_F(PresentationTest, SpriteFlashFadesAndGivesTheMaterialsBack) {
  eng::GameObject* go = eng::NewGameObject("Pile");
  auto own = std::make_shared<eng::Material>(eng::ShaderKind::Sprite);
  auto* sprite = go->AddComponent<eng::SpriteRenderer>();
  sprite->SetSharedMaterial(own);
  const float ownAmount = own->GetFloat(eng::ShaderProperty::OverlayAmount);
  game::Utils::FlashSprite(go);
  ASSERT_NE(sprite->sharedMaterial(), own);
  EXPECT_EQ(sprite->sharedMaterial()->GetFloat(eng::ShaderProperty::OverlayAmount), 1.0f);
  EXPECT_EQ(sprite->sharedMaterial()->GetColor(eng::ShaderProperty::Overlay), eng::Color::White());
  StepSeconds(0.25);
  EXPECT_NEAR(sprite->sharedMaterial()->GetFloat(eng::ShaderProperty::OverlayAmount), 0.5f, 0.04f);
  StepSeconds(0.3);
  EXPECT_EQ(sprite->sharedMaterial(), own);
  EXPECT_EQ(own->GetFloat(eng::ShaderProperty::OverlayAmount), ownAmount);  // the asset was never touched
  EXPECT_EQ(go->GetComponent<game::ColorOverlayFlasher>(), nullptr);
}

}  // namespace
