#include "content/scenes/island_stranded_workers.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/unique_id.h"
#include "game/data/template_library.h"
#include "game/economy/worker_circle_inclusion_highlight_controller.h"

namespace content::island {

namespace {

struct Stranded {
  const char* kind;
  eng::Vec2 at;  // reached at the player level whose land holds it (radius in the comment)
};

// A worker of `kind` standing at `at`, facing the camera, waiting to join `building`.
void Place(eng::Transform* world, const Stranded& s, eng::Component* building, uint32_t id) {
  auto prefab = game::TemplateLibrary::Find(s.kind);
  if (!prefab || !building) return;
  eng::GameObject* go = eng::Instantiate(*prefab, eng::Vec3(s.at.x, 0.0f, s.at.y), eng::EulerToQuat(eng::Vec3(0.0f, 180.0f, 0.0f)), world);
  go->name = game::CircleInclusionHighlightController::NameFor(id);
  go->AddComponent<game::UniqueID>()->SetSpecificID(id);
  auto* stranded = go->AddComponent<game::WorkerCircleInclusionHighlightController>();
  stranded->WorkerId = s.kind;
  stranded->AssignToBuilding = building;
  // From then on its building spawns it from its slot record.
  stranded->DestroyGObjectIfIncluded = true;
}

}  // namespace

void BuildStrandedWorkers(eng::Transform* world, eng::Component* lumberCamp, eng::Component* quarry, eng::Component* farm) {
  eng::ConstructionScope scope;
  Place(world, {"lumberjack", {-24.5f, 0.5f}}, lumberCamp, kFirstStrandedId);     // r 24.5: level 2
  Place(world, {"miner", {27.0f, 13.0f}}, quarry, kFirstStrandedId + 1);          // r 30: level 3
  Place(world, {"farmer", {-13.0f, -31.0f}}, farm, kFirstStrandedId + 2);         // r 33.6: level 5
}

}  // namespace content::island
