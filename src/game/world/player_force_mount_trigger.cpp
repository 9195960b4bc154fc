#include "game/world/player_force_mount_trigger.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/circle_inclusion.h"
#include "game/world/player_controller.h"
#include "game/world/player_spawner_controller.h"

namespace game {

void PlayerForceMountTrigger::Start() {
  // A level that already rides has no use for the spot.
  if (const PlayerSpawnerController* spawner = PlayerSpawnerController::Instance(); spawner && spawner->IsForcedMount()) {
    mounted_ = true;
    CircleInclusionHighlightController::DestroyComponent();
    return;
  }
  CircleInclusionHighlightController::Start();
}

void PlayerForceMountTrigger::OnTriggerEnter(eng::Collider* other) {
  if (mounted_ || !other) return;
  if (const CircleInclusion* circle = CircleInclusion::Current();
      circle && !circle->IsInsideHealed(transform()->position(), 0.0f))
    return;
  eng::Rigidbody* body = other->attachedRigidbody();
  eng::GameObject* go = body ? body->gameObject() : other->gameObject();
  if (!go->GetComponent<PlayerController>()) return;
  PlayerSpawnerController* spawner = PlayerSpawnerController::Instance();
  if (!spawner) return;
  mounted_ = true;
  if (game::AudioController* audio = game::AudioController::Instance()) audio->Play2DAudioClip("trumpet", true);
  eng::GameObject* rider = spawner->ForceSetMountInLevel();
  if (CameraHighlightController* highlights = CameraHighlightController::Instance()) highlights->Highlight(rider, 1.0f);
  if (!MountDialog.empty())
    if (DialogPanelController* dialogs = DialogPanelController::Instance()) dialogs->PlayDialog(MountDialog);
  CircleInclusionHighlightController::DestroyComponent();
}

void PlayerForceMountTrigger::CheckDesign(std::vector<std::string>& problems, const DataLoader& data) const {
  CircleInclusionHighlightController::CheckDesign(problems, data);
  if (!DestroyGObjectIfIncluded)
    problems.push_back("a force-mount spot needs DestroyGObjectIfIncluded (it must go once the avatar rides)");
  std::vector<eng::Collider*> colliders;
  gameObject()->GetComponents(colliders);
  bool trigger = false;
  for (const eng::Collider* c : colliders) trigger = trigger || c->isTrigger;
  if (!trigger) problems.push_back("a force-mount spot needs a trigger collider on its object");
}

}  // namespace game
