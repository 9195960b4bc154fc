/*
 * Gathers the renderers on the first Set and reuses that list, so meshes added later are not
 * switched. Renderers destroyed since then are skipped.
 */
#include "game/presentation/set_drop_shadow.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void SetDropShadow::Set(bool on) {
  shadowOn = on;
  if (!collected_) {
    collected_ = true;
    std::vector<eng::MeshRenderer*> found;
    gameObject()->GetComponentsInChildren(found, true);
    MeshRenderers.assign(found.begin(), found.end());
  }
  for (const auto& ref : MeshRenderers)
    if (eng::MeshRenderer* r = ref.Get()) r->shadowCastingMode = on ? eng::ShadowCastingMode::On : eng::ShadowCastingMode::Off;
}

}  // namespace game
