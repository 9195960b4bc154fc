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
  bool shadowOn = true;

  void Set(bool on);

 private:
  std::vector<eng::Ref<eng::MeshRenderer>> MeshRenderers;
  bool collected_ = false;
};

}  // namespace game
