// ContextUIAttacher: gives a world object its panel (ContextUIId in ContextUIConfig) at start,
// or when asked. Attached panels always go to the back layer, behind the rest of the UI.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/worldui/context_ui.h"

namespace game {

class ContextUIAttacher : public eng::Component {
 public:
  ContextUIAttacher() = default;
  // A copy (Instantiate of a live object) keeps the designer values and asks for its own panel;
  // the original's stays with the original.
  ContextUIAttacher(const ContextUIAttacher& other)
      : eng::Component(other),
        ContextUIId(other.ContextUIId),
        Offset(other.Offset),
        Pivot(other.Pivot),
        AutoAttach(other.AutoAttach) {}

  std::string ContextUIId;  // empty: no panel
  eng::Vec3 Offset{0.0f};
  eng::Ref<eng::GameObject> Pivot;  // the point the panel follows; this object when empty
  bool AutoAttach = true;
  eng::Ref<ContextUI> contextUI;

  void AttachContextUI();
  void DeattachContextUI();
  eng::GameObject* GetPivot() const;

  // Attaches when needed; null when the panel is not a T.
  template <class T>
  T* GetAttachedContextUI() {
    AttachContextUI();
    return dynamic_cast<T*>(contextUI.Get());
  }

  void Start() override;
};

}  // namespace game
