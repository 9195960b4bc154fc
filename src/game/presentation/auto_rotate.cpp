/*
 * Scales the turn by frame time: 90 degrees per second gives 1.5 at 60 frames per second.
 */
#include "game/presentation/auto_rotate.h"

#include "engine/core/time.h"

namespace game {

void AutoRotate::Update() { transform()->Rotate(rotation * eng::Time::deltaTime, space); }

}  // namespace game
