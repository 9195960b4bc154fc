// WorkerCircleInclusionHighlightController: a stranded worker out on the land. It cowers
// ("Scared") until the land circle reaches it; then it joins its building (AssignToBuilding, a
// harvesting building) with a new worker record of WorkerId, and the camera presents it, with the
// worker's own greeting. Its object must go at the next load (DestroyGObjectIfIncluded): from then
// on the building spawns the worker from its slot record.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "game/world/circle_inclusion_highlight_controller.h"

namespace game {

class NPCWorkerController;

class WorkerCircleInclusionHighlightController : public CircleInclusionHighlightController {
 public:
  static constexpr const char* kScaredBool = "Scared";

  // ---- designer values ----
  std::string WorkerId;
  // The building that takes the worker: a component implementing OutsideWorkerTaker.
  eng::Ref<eng::Component> AssignToBuilding;
  eng::Ref<game::NPCWorkerController> NPCWorkerController;  // the worker on this object

  void OnCircleChange(float diameter) override;
  void HighLightStart() override;
  void Highlight() override;
  void HighlightCompleted() override;
  void CheckDesign(std::vector<std::string>& problems, const DataLoader& data) const override;

  void Awake() override;
  void Start() override;

 protected:
  // The first test waits for the worker to cower (Start), so the worker is there when it runs.
  bool ListensAtStart() const override { return false; }

 private:
  void SetScared(bool scared) const;
};

}  // namespace game
