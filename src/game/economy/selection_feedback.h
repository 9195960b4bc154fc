// How tapped world objects answer the finger. Each sits on the object that carries the
// InputSelectable (a selection collider under the building or the worker) and reacts to its
// selection:
//  - BuildingSelectFeedback: the building's shown look squashes and springs back, with a light
//    pulse. Taps during the spring restart it from the rest scale, so it never grows.
//  - WorkerSelectFeedback: the worker stops, waves and says hello (its highlight reaction).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace eng {
class GameObject;
}

namespace game {

class BuildingController;
class NPCWorkerController;

class BuildingSelectFeedback : public eng::Component {
 public:
  // Fraction the look widens while it flattens by as much.
  float Squash = 0.12f;
  float SpringTime = 0.45f;

  void Awake() override;
  void OnSelected();

 private:
  eng::GameObject* ShownLook() const;

  eng::Ref<BuildingController> building_;
  eng::Ref<eng::GameObject> springing_;
  eng::Vec3 rest_{1.0f};
  eng::TweenHandle spring_;
};

class WorkerSelectFeedback : public eng::Component {
 public:
  void Awake() override;
  void OnSelected();

 private:
  eng::Ref<NPCWorkerController> worker_;
};

}  // namespace game
