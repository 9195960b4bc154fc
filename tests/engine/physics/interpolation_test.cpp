// Drawing bodies between steps: even motion on screen at any frame rate, the simulated pose for
// game code, teleports without a streak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "physics_fixture.h"

namespace {

using physics_test::PhysicsTest;

// Reads where a body is drawn, at the render step.
struct DrawnPose : eng::EngineSystem {
  eng::Transform* watched = nullptr;
  std::vector<float> x;
  DrawnPose() { eng::Runtime::Get().AddSystem(this); }
  ~DrawnPose() override { eng::Runtime::Get().RemoveSystem(this); }
  void Render() override {
    if (watched) x.push_back(watched->position().x);
  }
};

// Reads what game code sees, in Update and LateUpdate.
struct GameView : eng::Component {
  eng::Rigidbody* body = nullptr;
  std::vector<float> updateX, followX;
  void Update() override { updateX.push_back(transform()->position().x); }
  void LateUpdate() override { followX.push_back(body->renderPosition().x); }
};

// (largest - smallest) / mean of the distances moved from one frame to the next, after `skip`
// frames (a new body is drawn in between from its second step on).
float Unevenness(const std::vector<float>& x, size_t skip) {
  float lo = 1e9f, hi = -1e9f, sum = 0.0f;
  size_t n = 0;
  for (size_t i = skip + 1; i < x.size(); ++i) {
    const float d = x[i] - x[i - 1];
    lo = std::min(lo, d);
    hi = std::max(hi, d);
    sum += d;
    ++n;
  }
  return n > 0 && sum > 0.0f ? (hi - lo) / (sum / static_cast<float>(n)) : 1e9f;
}

class InterpolationTest : public PhysicsTest {};

TEST_F(InterpolationTest, ABodyAtConstantSpeedMovesEvenlyOnScreenAtEveryFrameRate) {
  struct Case {
    double fps;
    bool interpolate;
    float maxUnevenness;  // below this (interpolated), or above it (drawn as stepped)
  };
  const Case cases[] = {
      {30, true, 0.01f}, {60, true, 0.01f}, {144, true, 0.01f},
      // Without it, one frame in six at 60 fps and most frames at 144 fps show no movement.
      {60, false, 0.9f}, {144, false, 0.9f},
  };
  constexpr float kSpeed = 3.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, interpolation " << (c.interpolate ? "on" : "off"));
    eng::Runtime::Get().Reset();
    eng::GameObject* walker = Ball("Walker", eng::Vec3(0), 0.5f, false);
    eng::Rigidbody* rb = Body(walker);
    if (!c.interpolate) rb->SetInterpolation(eng::RigidbodyInterpolation::None);
    auto* view = walker->AddComponent<GameView>();
    view->body = rb;
    rb->SetVelocity(eng::Vec3(kSpeed, 0, 0));
    DrawnPose drawn;
    drawn.watched = walker->transform();
    Step(static_cast<int>(c.fps), 1.0 / c.fps);  // one second

    const float unevenness = Unevenness(drawn.x, 8);
    if (c.interpolate) {
      EXPECT_LT(unevenness, c.maxUnevenness);
      // A following camera reads the drawn pose in LateUpdate.
      ASSERT_EQ(view->followX.size(), drawn.x.size());
      for (size_t i = 0; i < drawn.x.size(); ++i) EXPECT_FLOAT_EQ(view->followX[i], drawn.x[i]);
      // Drawn at most one step behind the simulation.
      EXPECT_LE(walker->transform()->position().x - drawn.x.back(), kSpeed * 0.02f + 1e-4f);
    } else {
      EXPECT_GT(unevenness, c.maxUnevenness);
    }
    // Game code reads the simulated pose: whole steps of movement.
    for (float x : view->updateX) {
      const float steps = x / (kSpeed * 0.02f);
      EXPECT_NEAR(steps, std::round(steps), 1e-2f) << x;
    }
  }
}

TEST_F(InterpolationTest, TeleportsShowAtOnceAndMovesAreDrawnInBetween) {
  // A dynamic body carried off by SetPosition between steps: never drawn between the two places.
  eng::GameObject* crate = Ball("Crate", eng::Vec3(0), 0.5f, false);
  Body(crate)->SetVelocity(eng::Vec3(3, 0, 0));
  DrawnPose drawn;
  drawn.watched = crate->transform();
  Step(20, 1.0 / 144);
  Body(crate)->SetPosition(eng::Vec3(50, 0, 0));
  drawn.x.clear();
  Step(10, 1.0 / 144);
  for (float x : drawn.x) EXPECT_GE(x, 50.0f);
  EXPECT_LT(Unevenness(drawn.x, 8), 0.01f);  // and moving evenly again from there

  // The same for a transform placed by hand.
  crate->transform()->localPosition = eng::Vec3(-50, 0, 0);
  drawn.x.clear();
  Step(10, 1.0 / 144);
  for (float x : drawn.x) EXPECT_LE(x, -49.0f);

  // A kinematic body walked by its transform in FixedUpdate is a move: drawn evenly.
  struct Walk : eng::Component {
    void FixedUpdate() override { transform()->localPosition.x += 0.05f; }
  };
  eng::GameObject* lift = Ball("Lift", eng::Vec3(0, 10, 0), 0.5f, false);
  Body(lift)->SetIsKinematic(true);
  lift->AddComponent<Walk>();
  drawn.watched = lift->transform();
  drawn.x.clear();
  Step(60, 1.0 / 144);
  EXPECT_LT(Unevenness(drawn.x, 8), 0.01f);
  // So is MovePosition on a dynamic body.
  struct Glide : eng::Component {
    void FixedUpdate() override {
      auto* rb = gameObject()->GetComponent<eng::Rigidbody>();
      rb->MovePosition(transform()->position() + eng::Vec3(0.05f, 0, 0));
    }
  };
  eng::GameObject* glider = Ball("Glider", eng::Vec3(0, 20, 0), 0.5f, false);
  glider->AddComponent<Glide>();
  drawn.watched = glider->transform();
  drawn.x.clear();
  Step(60, 1.0 / 144);
  EXPECT_LT(Unevenness(drawn.x, 8), 0.01f);
}

TEST_F(InterpolationTest, ChildrenAreDrawnWithTheirBodyAndTheTransformIsPutBack) {
  // The avatar's model and the stack on its back are children: they follow the drawn pose.
  eng::GameObject* avatar = Ball("Avatar", eng::Vec3(0), 0.5f, false);
  eng::GameObject* model = eng::NewGameObject("Model", avatar->transform());
  model->transform()->localPosition = eng::Vec3(0, 1, 0);
  Body(avatar)->SetVelocity(eng::Vec3(3, 0, 0));
  DrawnPose drawn;
  drawn.watched = model->transform();
  // A camera following the model, not the body, reads where it is drawn.
  struct Follow : eng::Component {
    eng::Transform* target = nullptr;
    std::vector<float> x;
    void LateUpdate() override { x.push_back(eng::Physics::DrawnPosition(target).x); }
  };
  auto* camera = eng::NewGameObject("Camera")->AddComponent<Follow>();
  camera->target = model->transform();
  Step(30, 1.0 / 144);
  EXPECT_LT(Unevenness(drawn.x, 8), 0.01f);
  ASSERT_EQ(camera->x.size(), drawn.x.size());
  for (size_t i = 0; i < drawn.x.size(); ++i) EXPECT_NEAR(camera->x[i], drawn.x[i], 1e-5f);
  // Between frames the transform holds the simulated pose again, bit for bit, so the next step
  // sees no hand move (the body keeps its speed and is not snapped).
  const eng::Vec3 simulated = avatar->transform()->position();
  EXPECT_NEAR(simulated.x / (3.0f * 0.02f), std::round(simulated.x / (3.0f * 0.02f)), 1e-2f);
  Step(30, 1.0 / 144);
  EXPECT_NEAR(Body(avatar)->velocity().x, 3.0f, 1e-4f);
  EXPECT_LT(Unevenness(drawn.x, 8), 0.01f);
}

}  // namespace
