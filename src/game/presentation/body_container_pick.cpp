/*
 * Awake builds the parts once and remembers the materials found on the body and head; SetNaked
 * later swaps the body's renderer between those two. SetNaked therefore has an effect only after
 * Awake has found a configuration and made a body with a renderer.
 */
#include "game/presentation/body_container_pick.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/game_config.h"

namespace game {

namespace {

// One template drawn uniformly from the list, fitted into the container at its origin.
eng::GameObject* Pick(const GameConfig::Templates& templates, eng::GameObject* container) {
  if (templates.empty() || !container) return nullptr;
  const auto& prefab = templates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(templates.size())))];
  if (!prefab) return nullptr;
  eng::GameObject* part = eng::Instantiate(*prefab, container->transform());
  if (!part) return nullptr;
  // Overrides any offset or turn stored in the template; its scale is left as it is.
  part->transform()->localPosition = eng::Vec3(0.0f);
  part->transform()->localRotation = eng::QuatIdentity();
  return part;
}

std::shared_ptr<eng::Material> MaterialOf(eng::GameObject* part) {
  if (!part) return nullptr;
  auto* renderer = part->GetComponentInChildren<eng::MeshRenderer>(true);
  return renderer ? renderer->sharedMaterial() : nullptr;
}

}  // namespace

void BodyContainerPick::Awake() {
  const GameConfig* config = GameConfig::Instance();
  if (!config) return;
  body = Pick(config->Bodies, BodyContainer.Get());
  hair = Pick(config->Hairs, HairContainer.Get());
  head = Pick(config->Heads, HeadContainer.Get());
  // Read before SetNaked can change the body's renderer, so this stays the clothed material to
  // return to.
  bodyMaterial = MaterialOf(body.Get());
  faceMaterial = MaterialOf(head.Get());
}

void BodyContainerPick::SetNaked(bool naked) {
  eng::GameObject* b = body.Get();
  if (!b) return;
  auto* renderer = b->GetComponentInChildren<eng::MeshRenderer>(true);
  if (!renderer) return;
  const std::shared_ptr<eng::Material>& wanted = naked ? faceMaterial : bodyMaterial;
  // If the wanted part had no material, the body keeps the one it shows.
  if (wanted) renderer->SetSharedMaterial(wanted);
}

}  // namespace game
