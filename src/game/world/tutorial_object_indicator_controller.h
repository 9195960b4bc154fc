// TutorialObjectIndicatorController: leads a new player along the level's tutorial path, a list
// of objects in order (the first tree, the first box, ...). The guiding line (an
// ArrowDirectionController made from GameConfig.ArrowIndicatorPrefab on first need) runs from the
// avatar to the current target; the path moves on when that target disappears or is switched
// off, and the line goes for good once the path is walked. Other code can put a temporary target
// in front of the path (a pack being presented, an object the land has just reached) and take it
// away again once the player dealt with it.
//
// The line shows only while its target lies inside the land circle (a temporary target is
// shown wherever it is) and no camera presentation or circle cinematic runs.
//
//   if (auto* pointer = TutorialObjectIndicatorController::Instance()) pointer->SetLookAtObject(chest);
//   eng::GameObject* next = pointer->GetLookAtObject();   // what the line points at now, or null
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"

namespace eng {
class GameObject;
}

namespace game {

class ArrowDirectionController;
class GameConfig;

class TutorialObjectIndicatorController : public ComponentSingleton<TutorialObjectIndicatorController> {
 public:
  using OnLookObjectChange = eng::Event<eng::GameObject*>;

  // ---- designer values ----
  std::vector<eng::Ref<eng::GameObject>> LookAtObjects;  // the path, in order

  // ---- run-time state ----
  const game::GameConfig* GameConfig = nullptr;
  eng::Ref<game::ArrowDirectionController> ArrowDirectionController;
  eng::Ref<eng::GameObject> OverrideLookAtObject;
  int index = 0;
  OnLookObjectChange onLookObjectChange;

  // The temporary target when set, else the path's current one, else null.
  eng::GameObject* GetLookAtObject() const;
  void SetLookAtObject(eng::GameObject* object);
  // Only when `object` is the temporary target itself.
  void ClearLookAtObject(eng::GameObject* object);
  void SpawnArrow();
  // Finds the first target that exists and is active, from the current one on, and shows the
  // line to it; with none left the line is taken away.
  void ShowArrowToObject();
  bool IgnoreHealing() const { return OverrideLookAtObject.Get() != nullptr; }

  void Start() override;
  void LateUpdate() override;

 protected:
  void AwakeSingleton() override;

 private:
  bool TargetVisible(const eng::GameObject& target) const;
};

}  // namespace game
