/*
 * Gives a mesh renderer its world bounds and builds objects that show a primitive.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace eng {

Bounds MeshRenderer::bounds() const {
  // Without a mesh the bounds are a point at the object's position.
  if (!mesh) return Bounds{transform()->position(), Vec3(0.0f)};
  return mesh->bounds.Transformed(transform()->localToWorldMatrix());
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent, std::shared_ptr<Material> material) {
  // This mesh is shared, so editing its vertices would change every object using it.
  const auto& mesh = Primitives::Get(type);
  GameObject* go = NewGameObject(name.empty() ? mesh->name : std::move(name), parent);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  if (material) r->SetSharedMaterial(std::move(material));
  return go;
}

}  // namespace eng
