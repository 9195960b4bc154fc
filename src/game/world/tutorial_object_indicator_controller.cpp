#include "game/world/tutorial_object_indicator_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/presentation/scene_links.h"
#include "game/world/arrow_direction_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/player_controller.h"

namespace game {

namespace {
bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }
}  // namespace

void TutorialObjectIndicatorController::AwakeSingleton() { GameConfig = game::GameConfig::Instance(); }

void TutorialObjectIndicatorController::Start() { ShowArrowToObject(); }

eng::GameObject* TutorialObjectIndicatorController::GetLookAtObject() const {
  if (eng::GameObject* override = OverrideLookAtObject.Get()) return override;
  if (index >= 0 && index < static_cast<int>(LookAtObjects.size())) return LookAtObjects[static_cast<size_t>(index)].Get();
  return nullptr;
}

void TutorialObjectIndicatorController::SetLookAtObject(eng::GameObject* object) {
  if (!object) return;
  OverrideLookAtObject = object;
  SpawnArrow();
}

void TutorialObjectIndicatorController::ClearLookAtObject(eng::GameObject* object) {
  eng::GameObject* current = OverrideLookAtObject.Get();
  if (current && object && current == object) OverrideLookAtObject.Reset();
}

void TutorialObjectIndicatorController::SpawnArrow() {
  if (!ArrowDirectionController) {
    const std::string id = GameConfig ? GameConfig->ArrowIndicatorPrefab : std::string();
    const auto prefab = id.empty() ? nullptr : PrefabConfig::GetPrefab(id);
    eng::GameObject* made = prefab && *prefab ? eng::Instantiate(*prefab) : nullptr;
    ArrowDirectionController = made ? made->GetComponent<game::ArrowDirectionController>() : nullptr;
    if (!ArrowDirectionController) {
      eng::Log::Error("TutorialObjectIndicatorController: ArrowIndicatorPrefab \"" + id +
                          "\" is not a template with an ArrowDirectionController",
                      this);
      if (made) eng::Destroy(made);
      return;
    }
  }
  ArrowDirectionController->gameObject()->SetActive(true);
}

void TutorialObjectIndicatorController::ShowArrowToObject() {
  // A temporary target that is gone or switched off is dropped: it must not walk the path's
  // index on (that would skip the whole tutorial).
  if (eng::GameObject* override = OverrideLookAtObject.Get(); override && !Shown(override)) OverrideLookAtObject.Reset();
  if (OverrideLookAtObject) {
    SpawnArrow();
    return;
  }
  const int count = static_cast<int>(LookAtObjects.size());
  while (index < count && !Shown(LookAtObjects[static_cast<size_t>(index)].Get())) ++index;
  if (index < count) {
    SpawnArrow();
    return;
  }
  // The path is walked: the line goes (a later temporary target makes a new one).
  if (game::ArrowDirectionController* arrow = ArrowDirectionController.Get()) arrow->Cleanup();
  ArrowDirectionController.Reset();
}

bool TutorialObjectIndicatorController::TargetVisible(const eng::GameObject& target) const {
  if (HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return false;
  const CircleLandController* circle = CircleLandController::Instance();
  if (circle && circle->IsAnimating()) return false;
  return IgnoreHealing() || !circle || circle->IsInsideHealed(target.transform()->position(), 0.0f);
}

// Late, so the line starts where the avatar ended up this frame.
void TutorialObjectIndicatorController::LateUpdate() {
  game::ArrowDirectionController* arrow = ArrowDirectionController.Get();
  PlayerController* avatar = PlayerController::Instance();
  if (!arrow || !avatar) return;
  eng::GameObject* pointer = arrow->gameObject();
  eng::GameObject* target = GetLookAtObject();
  if (Shown(target)) {
    const bool visible = TargetVisible(*target);
    if (pointer->activeSelf() != visible) pointer->SetActive(visible);
    if (visible) arrow->UpdateArrow(avatar->transform()->position(), target->transform()->position());
    return;
  }
  // The target went away or was switched off: on to the next one.
  if (pointer->activeSelf()) pointer->SetActive(false);
  const bool wasOverride = OverrideLookAtObject.Get() != nullptr;
  const int count = static_cast<int>(LookAtObjects.size());
  if (!wasOverride && index >= count) {
    ShowArrowToObject();  // nothing left: takes the line away
    return;
  }
  if (wasOverride) OverrideLookAtObject.Reset();
  else ++index;
  ShowArrowToObject();
  onLookObjectChange.Invoke(GetLookAtObject());
}

}  // namespace game
