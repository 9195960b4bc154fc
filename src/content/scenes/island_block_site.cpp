#include "content/scenes/island_block_site.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/unique_id.h"
#include "game/data/template_library.h"
#include "game/economy/building_block_controller.h"
#include "game/world/harvestable_controller.h"

namespace content::island {

void CoverSite(game::BuildingBlockController* building, eng::Transform* world, const Site& site, uint32_t firstId,
               const char* const* kinds, int count) {
  if (!building) return;
  for (int i = 0; i < count; ++i) {
    auto prefab = game::TemplateLibrary::Find(kinds[i]);
    if (!prefab) {
      eng::Log::Error(std::string("Covered site: no template \"") + kinds[i] + "\"");
      continue;
    }
    // Round the foot, a little inside its edge, so the pieces hide the site without crowding the box.
    const float a = 0.6f + 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    const float r = site.foot.radius * (i % 2 ? 0.45f : 0.7f);
    const eng::Vec3 at(site.foot.centre.x + r * std::cos(a), 0.0f, site.foot.centre.y + r * std::sin(a));
    eng::GameObject* go = eng::Instantiate(*prefab, at, eng::QuatIdentity(), world);
    if (auto* uid = go->GetComponent<game::UniqueID>()) uid->SetSpecificID(firstId + static_cast<uint32_t>(i));
    auto* cover = go->GetComponent<game::HarvestableController>();
    if (!cover) continue;
    // A piece that grew back would hold the site forever.
    cover->DestroyIfDepleted = true;
    building->Harvestables.emplace_back(cover);
  }
}

}  // namespace content::island
