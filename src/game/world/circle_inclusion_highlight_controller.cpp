#include "game/world/circle_inclusion_highlight_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/database.h"
#include "game/core/unique_id.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/circle_inclusion.h"
#include "game/world/tutorial_object_indicator_controller.h"

namespace game {

std::string CircleInclusionHighlightController::NameFor(uint32_t id) {
  std::string name(kNamePrefix);
  name += std::to_string(id);
  return name;
}

std::string CircleInclusionHighlightController::SaveKey() const {
  // The text form of the UniqueID component: its object's name and the type in parentheses.
  const game::UniqueID* uid = UniqueID.Get();
  if (!uid) return kIncludedPrefix;
  std::string key(kIncludedPrefix);
  key += uid->gameObject()->name;
  key += " (UniqueID)";
  return key;
}

void CircleInclusionHighlightController::Awake() {
  HighlightableObject::Awake();
  if (!UniqueID) UniqueID = GetComponent<game::UniqueID>();
  wasInclude = Database::Instance().GetData(SaveKey(), false);
  if (wasInclude) DestroyComponent();
}

void CircleInclusionHighlightController::Start() {
  if (wasInclude || !ListensAtStart()) return;
  ListenToCircle();
}

void CircleInclusionHighlightController::ListenToCircle() {
  if (wasInclude || included_ || listening_) return;
  CircleInclusion* circle = CircleInclusion::Current();
  if (!circle) {
    // Without a land circle nothing is ever reached.
    DestroyComponent();
    return;
  }
  listening_ = true;
  const eng::ListenerToken token = circle->AddToDelegate(this, [this](float radius) { OnCircleChange(2.0f * radius); });
  // Already inside: the immediate call included it before the listener was added.
  if (listening_)
    token_ = token;
  else
    circle->RemoveFromDelegate(token);
}

bool CircleInclusionHighlightController::InsideCircle() const {
  const CircleInclusion* circle = CircleInclusion::Current();
  return circle && circle->IsInsideHealed(transform()->position(), 0.0f);
}

void CircleInclusionHighlightController::OnCircleChange(float /*diameter*/) {
  if (included_ || !InsideCircle()) return;
  if (CameraHighlightController* highlights = CameraHighlightController::Instance()) highlights->Highlight(this, 1.0f);
  // The guiding line leads there until the object is dealt with (or gone).
  if (auto* pointer = TutorialObjectIndicatorController::Instance()) pointer->SetLookAtObject(gameObject());
  MarkIncluded();
}

void CircleInclusionHighlightController::MarkIncluded() {
  included_ = true;
  Database::Instance().SetData(SaveKey(), true, true);
  StopListening();
}

void CircleInclusionHighlightController::StopListening() {
  if (!listening_) return;
  listening_ = false;
  if (token_ == 0) return;  // still inside AddToDelegate's immediate call
  if (CircleInclusion* circle = CircleInclusion::Current()) circle->RemoveFromDelegate(token_);
  token_ = 0;
}

void CircleInclusionHighlightController::DestroyComponent() {
  if (DestroyGObjectIfIncluded)
    eng::Destroy(gameObject());
  else
    eng::Destroy(this);
}

void CircleInclusionHighlightController::OnDestroy() { StopListening(); }

void CircleInclusionHighlightController::CheckDesign(std::vector<std::string>& problems, const DataLoader&) const {
  const game::UniqueID* uid = UniqueID ? UniqueID.Get() : GetComponent<game::UniqueID>();
  if (!uid || uid->ID() == 0)
    problems.emplace_back("needs a UniqueID with a non-zero id (its saved key is made from it)");
}

}  // namespace game
