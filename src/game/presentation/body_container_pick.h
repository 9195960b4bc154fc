// BodyContainerPick: dresses a character from interchangeable parts: one random body, hair and
// head template from the game configuration, each fitted into its container.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Material;
}

namespace game {

class BodyContainerPick : public eng::Component {
 public:
  eng::Ref<eng::GameObject> BodyContainer;
  eng::Ref<eng::GameObject> HairContainer;
  eng::Ref<eng::GameObject> HeadContainer;

  eng::Ref<eng::GameObject> body;
  eng::Ref<eng::GameObject> hair;
  eng::Ref<eng::GameObject> head;

  // The body shows the head's (skin) material when naked, its own clothes otherwise.
  void SetNaked(bool naked);

  void Awake() override;

 private:
  std::shared_ptr<eng::Material> bodyMaterial;
  std::shared_ptr<eng::Material> faceMaterial;
};

}  // namespace game
