// The tutorial hand over a button: it taps at the button until the player presses it once, then
// goes for good (a Finger with a FingerButtonActivator on the button).
#pragma once

#include <string>

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace content {

// The hand object (its Finger completes with `eventId`).
eng::GameObject* AddTutorialHand(eng::Button* button, const std::string& eventId);

}  // namespace content
