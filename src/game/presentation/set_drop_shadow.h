// SetDropShadow: switches the blob shadow of every mesh of an object and its descendants
// (inactive ones included, collected once).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class SetDropShadow : public eng::Component {
 public:
  SetDropShadow() = default;
  // A copy (Instantiate of a live object) collects its own meshes.
  SetDropShadow(const SetDropShadow& other) : eng::Component(other), shadowOn(other.shadowOn) {}

  bool shadowOn = true;

  void Set(bool on);

 private:
  std::vector<eng::Ref<eng::MeshRenderer>> MeshRenderers;
  bool collected_ = false;
};

}  // namespace game
