// The avatar's harvester: what makes the explorer harvest what it walks past, carry the produce
// stacked on its back and count it in the global inventory.
#pragma once

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content {

// Adds the harvester to an avatar template's root; the carried stack grows from `stackPoint`.
void AttachAvatarHarvester(eng::GameObject* root, eng::Transform* stackPoint);

}  // namespace content
