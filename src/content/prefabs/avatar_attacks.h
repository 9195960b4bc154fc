// The avatar's weapons: a staff swing that strikes everything close by and a small bow on an
// aiming joint that shoots arrows at the nearest creature ahead ("avatar_arrow", pooled).
#pragma once

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content {

struct AvatarWeapons {
  int meleeDamage;
  float meleeRadius;
  float meleeRate;
  int arrowDamage;
  float bowRadius;
  float bowRate;
  float aimHeight;  // the bow's joint above the avatar's feet
};

void AttachAvatarAttacks(eng::GameObject* root, eng::Transform* pose, const AvatarWeapons& weapons);

}  // namespace content
