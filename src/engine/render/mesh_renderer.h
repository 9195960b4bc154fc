// MeshRenderer: draws a mesh with the object's transform and a material (toon-lit by default).
#pragma once

#include <memory>
#include <string>

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"

namespace eng {

class GameObject;
class Transform;

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(RendererKind::Mesh) {}

  std::shared_ptr<Mesh> mesh;

  Bounds bounds() const override;
};

// An object with a MeshRenderer showing a primitive, with `material` as its shared material
// (null: the default toon material).
GameObject* CreatePrimitive(PrimitiveType type, std::string name = {}, Transform* parent = nullptr,
                            std::shared_ptr<Material> material = nullptr);

}  // namespace eng
