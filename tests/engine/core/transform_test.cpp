// Transform hierarchy and conversions, and the Euler convention (Z, then X, then Y).
#include <gtest/gtest.h>

#include "common/engine_fixture.h"
#include "engine/core/world.h"

namespace {

using testing_support::EngineTest;

// Builds small transform hierarchies and compares world and local values, with this helper
// allowing for float error on each axis. The tests write local fields or call world setters and
// then read the other side back, so both directions of each conversion are exercised. The last
// test needs no world and covers the vector and float helpers by themselves.
void ExpectNear(const eng::Vec3& a, const eng::Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldAndLocalConversionsRoundTrip) {
  auto* parent = eng::NewGameObject("parent")->transform();
  parent->localPosition = {10, 0, 0};
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->localScale = {2, 2, 2};
  auto* child = eng::NewGameObject("child", parent)->transform();
  child->localPosition = {0, 0, 1};
  // Yaw 90 turns +z into +x; scale 2 doubles the offset.
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
  ExpectNear(child->forward(), {1, 0, 0});
  child->SetPosition({5, 5, 5});
  ExpectNear(child->position(), {5, 5, 5});
  // Re-parenting keeps the world pose by default.
  child->SetParent(nullptr);
  ExpectNear(child->position(), {5, 5, 5});
  // The child's own scale was 1 under a parent of 2, so keeping its world size without the parent
  // turns the local scale into 2.
  ExpectNear(child->localScale, {2, 2, 2});
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    eng::Vec3 in;
  };
  // Negative inputs exercise the wrap: a yaw of -90 has to read back as 270, for instance.
  for (eng::Vec3 in : {eng::Vec3(10, 20, 30), eng::Vec3(-30, 0, 0), eng::Vec3(0, -90, 0), eng::Vec3(45, 200, -15)}) {
    SCOPED_TRACE(testing::Message() << in.x << "," << in.y << "," << in.z);
    eng::Vec3 out = eng::QuatToEuler(eng::EulerToQuat(in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(out[i], 0.0f);
      EXPECT_LT(out[i], 360.0f);
    }
    eng::Quat a = eng::EulerToQuat(in), b = eng::EulerToQuat(out);
    // Compares rotations instead of angles, since different Euler triples can describe the same
    // turn. The absolute value is needed because q and -q are one rotation.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
  }
}

TEST_F(TransformTest, SiblingOrderAndFind) {
  auto* root = eng::NewGameObject("root")->transform();
  auto* a = eng::NewGameObject("a", root)->transform();
  auto* b = eng::NewGameObject("b", root)->transform();
  eng::NewGameObject("leaf", b);
  // Moves a behind b, so the order a, b becomes b, a and a's index goes from 0 to 1.
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  b->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(root->Find("b/leaf")->gameObject()->name, "leaf");
  EXPECT_EQ(root->Find("b/nothing"), nullptr);
}

TEST_F(TransformTest, LookAtWithZeroDirectionKeepsRotation) {
  auto* t = eng::NewGameObject("t")->transform();
  t->SetEulerAngles({0, 45, 0});
  eng::Quat before = t->rotation();
  t->LookAt(t->position());
  // Exact equality is intended: with no direction to face, the rotation must be left untouched,
  // not recomputed.
  EXPECT_EQ(before, t->rotation());
  t->LookAt(eng::Vec3(0, 0, -5));
  ExpectNear(t->forward(), {0, 0, -1});
}

TEST(MathHelpers, TinyVectorsNormaliseToZeroAndAnglesOfZeroVectorsAreZero) {
  EXPECT_EQ(eng::Normalize(eng::Vec3(1e-6f, 0, 0)), eng::Vec3(0.0f));
  EXPECT_EQ(eng::Angle(eng::Vec3(0.0f), eng::Vec3(1, 0, 0)), 0.0f);
  EXPECT_NEAR(eng::Angle(eng::Vec3(1, 0, 0), eng::Vec3(0, 1, 0)), 90.0f, 1e-4f);
  EXPECT_TRUE(eng::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(eng::Approximately(1.0f, 1.0001f));
}

}  // namespace
