#include "content/scenes/island_fields.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/unique_id.h"
#include "game/data/template_library.h"
#include "game/economy/stack_box.h"
#include "game/world/harvestable_regen_controller.h"
#include "game/worldui/context_ui_attacher.h"

namespace content {
namespace {

using eng::Vec3;

// Ids of placed resources: a block of their own, numbered in placement order. Changing the order
// of the clusters or of the pieces in one moves saved depletions onto other objects.
constexpr uint32_t kFirstHarvestableId = 0x48A20000u;
constexpr uint32_t kBoxIdOffset = 0xF000u;

struct Cluster {
  const char* item;
  float bearing;   // degrees around the island, 0 along +x
  float distance;  // 0 inner edge .. 1 outer edge
  int count;
  float spread;
};

// Close by: wood, stone, wheat; further out the rarer ore, crystals and bones.
constexpr Cluster kClusters[] = {
    {"wood", 35.0f, 0.35f, 7, 3.4f},  {"stone", 110.0f, 0.3f, 5, 2.8f}, {"wheat", 200.0f, 0.25f, 5, 3.0f},
    {"wood", 265.0f, 0.6f, 6, 3.2f},  {"iron", 160.0f, 0.75f, 4, 2.4f}, {"gem", 320.0f, 0.85f, 3, 2.0f},
    {"bone", 60.0f, 0.9f, 3, 2.2f},   {"wheat", 235.0f, 0.7f, 3, 2.6f},
};

Vec3 OnIsland(const IslandFieldsLayout& layout, float bearing, float distance) {
  const float r = layout.innerRadius + distance * (layout.outerRadius - layout.innerRadius);
  const float a = bearing * 0.017453293f;
  return Vec3(r * std::cos(a), 0.0f, r * std::sin(a));
}

eng::GameObject* Place(const std::string& templateId, eng::Transform* parent, const Vec3& at, uint32_t id) {
  auto prefab = game::TemplateLibrary::Find(templateId);
  if (!prefab) {
    eng::Log::Error("Island fields: no template \"" + templateId + "\"");
    return nullptr;
  }
  // Inside the scene's build the copy wakes with the rest of it, after its id is set here.
  eng::GameObject* go = eng::Instantiate(*prefab, at, eng::QuatIdentity(), parent);
  if (auto* uid = go->GetComponent<game::UniqueID>()) uid->SetSpecificID(id);
  return go;
}

}  // namespace

IslandFields PlaceFields(eng::Transform* parent, const std::vector<FieldPiece>& pieces, const std::vector<BoxSpot>& boxes,
                         uint32_t firstId) {
  IslandFields placed;
  eng::NewGameObject("HarvestableRegenClock", parent)->AddComponent<game::HarvestableRegenUpdateController>();
  uint32_t nextId = firstId;
  for (const FieldPiece& piece : pieces) {
    eng::GameObject* go = Place(piece.templateId, parent, piece.position, nextId++);
    if (!go) continue;
    go->transform()->localScale = eng::Vec3(piece.scale);
    ++placed.harvestables;
  }
  uint32_t boxId = firstId + kBoxIdOffset;
  for (const BoxSpot& b : boxes) {
    eng::GameObject* go = Place("stack_box", parent, b.position, boxId++);
    if (!go) continue;
    auto* box = go->GetComponent<game::StackBox>();
    box->OfflineCollectProduceId = b.item;
    box->OfflineEarningsMult = 1;
    // Standing on its own, it counts from the start.
    if (auto* counter = go->GetComponent<game::ContextUIAttacher>()) counter->AutoAttach = true;
    go->transform()->LookAt(Vec3(0.0f));
    placed.boxPositions.push_back(go->transform()->position());
  }
  return placed;
}

IslandFields PlaceIslandFields(eng::Transform* parent, const IslandFieldsLayout& layout) {
  std::vector<FieldPiece> pieces;
  std::vector<eng::Vec3> centres;
  for (const Cluster& c : kClusters) {
    const Vec3 centre = OnIsland(layout, c.bearing, c.distance);
    centres.push_back(centre);
    for (int i = 0; i < c.count; ++i) {
      // A loose spiral: pieces neither in a row nor on top of each other.
      const float a = 2.4f * static_cast<float>(i) + c.bearing * 0.05f;
      const float d = i == 0 ? 0.0f : c.spread * std::sqrt(static_cast<float>(i) / static_cast<float>(c.count));
      const char look = static_cast<char>('a' + (i + static_cast<int>(c.bearing)) % 3);
      pieces.push_back({std::string("harvest_") + c.item + "_" + look, centre + Vec3(d * std::cos(a), 0.0f, d * std::sin(a))});
    }
  }
  // A box by the first grove and one by the quarry, each producing its neighbour's resource.
  std::vector<BoxSpot> boxes;
  for (const auto& [item, cluster] : {std::pair{"wood", 0}, std::pair{"stone", 1}}) {
    const Vec3 centre = centres[static_cast<size_t>(cluster)];
    boxes.push_back({item, centre - eng::Normalize(centre) * 4.5f});
  }
  IslandFields placed = PlaceFields(parent, pieces, boxes, kFirstHarvestableId);
  placed.fieldCentres = centres;
  return placed;
}

}  // namespace content
