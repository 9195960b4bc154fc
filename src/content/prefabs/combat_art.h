// The look shared by the combat characters: toon materials whose colour lives in their texture
// (so a hit flash, a death tint and its reset never wash a part out to one colour), parts built
// from primitives, and the little eyes every creature looks at the hero with.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/primitives.h"

namespace eng {
class AnimatorController;
class GameObject;
class Material;
class Transform;
}  // namespace eng

namespace content::combat_art {

// A toon material of that colour, made once per colour.
std::shared_ptr<eng::Material> Toon(const eng::Color& color);

// A primitive part under `parent` at a local position, scale and, optionally, rotation.
eng::GameObject* Part(eng::PrimitiveType type, const char* name, eng::Transform* parent, const eng::Vec3& position,
                      const eng::Vec3& scale, const eng::Color& color, const eng::Vec3& euler = eng::Vec3(0.0f));

// Two eyes on the side facing the camera (-z), `size` across, looking towards the hero (-x).
void Eyes(eng::Transform* head, const eng::Vec3& centre, float spacing, float size, const eng::Color& pupil);

// The rig every character is built on: root (animator, health, controller) → "Body" (shaken on
// hits) → "Pose" (moved by the animation). Returns the pose.
eng::Transform* CharacterRig(eng::GameObject* root);
eng::Transform* PoseOf(eng::GameObject* root);

// "Idle" breathing and a "Tick" hop, for the enemy units.
const std::shared_ptr<const eng::AnimatorController>& UnitAnimator();
// "Idle", "Tick" (a hop), "Attack" (a lean and a thrust of the staff) and "Death" (a fall that
// stays until "Revive"), for the hero.
const std::shared_ptr<const eng::AnimatorController>& HeroAnimator();

}  // namespace content::combat_art
