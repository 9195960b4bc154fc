// A fresh engine world per test, stepped by hand with a simulated 1/60 s clock.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Runtime::Get().Reset(); }
  void TearDown() override { eng::Runtime::Get().Reset(); }

  static void Step(int frames = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) eng::Runtime::Get().Frame(dt);
  }
  // Steps until at least `seconds` of simulated time have passed.
  static void StepSeconds(double seconds, double dt = 1.0 / 60.0) {
    double end = eng::Time::time + seconds - 1e-9;
    while (eng::Time::time < end) eng::Runtime::Get().Frame(dt);
  }
};

}  // namespace testing_support
