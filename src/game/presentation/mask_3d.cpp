/*
 * Sets the render queue once, in Awake; changing RenderQueueOffset later has no effect by itself.
 */
#include "game/presentation/mask_3d.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void Mask3D::Awake() {
  if (auto* r = GetComponent<eng::MeshRenderer>()) r->material()->SetRenderQueue(eng::kRenderQueueGeometry + RenderQueueOffset);
}

}  // namespace game
