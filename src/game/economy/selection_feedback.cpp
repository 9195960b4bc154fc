#include "game/economy/selection_feedback.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/haptics.h"
#include "game/economy/building_controller.h"
#include "game/economy/input_selectable.h"
#include "game/economy/npc_worker_controller.h"

namespace game {

void BuildingSelectFeedback::Awake() {
  building_ = gameObject()->GetComponentInParent<BuildingController>();
  if (auto* selectable = gameObject()->GetComponent<InputSelectable>())
    selectable->onSelect.Add(this, &BuildingSelectFeedback::OnSelected);
}

eng::GameObject* BuildingSelectFeedback::ShownLook() const {
  const BuildingController* building = building_.Get();
  if (!building) return nullptr;
  for (const eng::Ref<eng::GameObject>& look : building->LevelRenders)
    if (look && look->activeSelf()) return look.Get();
  return nullptr;
}

void BuildingSelectFeedback::OnSelected() {
  eng::GameObject* look = ShownLook();
  if (!look) return;
  // A spring still running on the same look restarts from where it rests; on another look (the
  // building rose a level meanwhile) the old one is put back first.
  if (spring_.IsActive()) {
    eng::Tween::Cancel(spring_);
    if (eng::GameObject* previous = springing_.Get()) previous->transform()->localScale = rest_;
  }
  springing_ = look;
  rest_ = look->transform()->localScale;
  look->transform()->localScale = eng::Vec3(rest_.x * (1.0f + Squash), rest_.y * (1.0f - Squash), rest_.z * (1.0f + Squash));
  spring_ = eng::Tween::Scale(look, rest_, SpringTime).setEase(eng::Ease::OutBack);
  eng::Haptics::Pulse(eng::HapticPulse::Light);
}

void WorkerSelectFeedback::Awake() {
  worker_ = gameObject()->GetComponentInParent<NPCWorkerController>();
  if (auto* selectable = gameObject()->GetComponent<InputSelectable>())
    selectable->onSelect.Add(this, &WorkerSelectFeedback::OnSelected);
}

void WorkerSelectFeedback::OnSelected() {
  if (NPCWorkerController* worker = worker_.Get()) worker->Highlight();
}

}  // namespace game
