/*
 * Holds the storage and start values of the engine clocks, which are shared by the whole process,
 * and puts them back on Reset.
 */
#include "engine/core/time.h"

namespace eng {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::fixedDeltaTime = 0.02f;
float Time::timeScale = 1.0f;
float Time::maximumDeltaTime = 1.0f / 3.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
double Time::fixedTime = 0.0;
double Time::realtimeSinceStartup = 0.0;
double Time::timeSinceLevelLoad = 0.0;
uint64_t Time::frameCount = 0;
int Time::targetFrameRate = 60;
bool Time::inFixedStep = false;

// Repeats the initialisers above by hand, so a default changed in one place has to be changed in
// the other.
void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0.0f;
  fixedDeltaTime = 0.02f;
  timeScale = 1.0f;
  maximumDeltaTime = 1.0f / 3.0f;
  time = unscaledTime = fixedTime = realtimeSinceStartup = timeSinceLevelLoad = 0.0;
  frameCount = 0;
  targetFrameRate = 60;
  inFixedStep = false;
}

}  // namespace eng
