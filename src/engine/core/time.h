// The engine clocks. The runtime advances them once per frame (the headless platform by a
// simulated 1/60 s), so game code and tests read the same values.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
  // Scaled frame time; inside FixedUpdate and physics callbacks it reads fixedDeltaTime.
  static float deltaTime;
  static float unscaledDeltaTime;
  static float fixedDeltaTime;     // 0.02 s unless a scene sets another
  static float timeScale;
  static float maximumDeltaTime;   // frame time is capped after stalls and returns from the background
  static double time;              // scaled, since start-up
  static double unscaledTime;
  static double fixedTime;
  static double realtimeSinceStartup;  // wall clock since launch; ignores the time scale
  static double timeSinceLevelLoad;    // scaled, reset by every scene load
  static uint64_t frameCount;
  static int targetFrameRate;
  static bool inFixedStep;

  static void Reset();
};

}  // namespace eng
