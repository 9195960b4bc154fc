// The resources of the base world, three looks per item, registered as "harvest_<item>_a/b/c":
// pines, oaks and birches for wood; a boulder, a slab and a cluster for stone; ore rocks with
// rust-coloured veins for iron; crystal clusters for gems; and two kinds of pile whose heap
// shrinks as it is taken: wheat sheaves (they grow back) and old bones (gone for good once
// cleared). Each has its ready look, a depleted look (a stump, rubble, stubble) and a faded
// out-of-circle look, a collider on the harvestable layer, and a shake on hits.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/prefabs/combat_art.h"
#include "content/prefabs/harvest_art.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/core/unique_id.h"
#include "game/data/template_library.h"
#include "game/presentation/object_shake.h"
#include "game/presentation/toon_material_flasher.h"
#include "game/world/harvestable_pile_controller.h"
#include "game/worldui/context_ui_attacher.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Transform;
using eng::Vec3;
using harvest_art::Paint;

// One look: how it stands when ready, and what is left when it is spent.
struct Look {
  const char* id;
  void (*full)(Transform* at, Paint paint);
  void (*spent)(Transform* at, Paint paint);
  Vec3 footprint;  // collider size; its base stands on the ground
};

// Designer values of one item's harvestables.
struct Kind {
  const char* item;
  int stacks;
  int hits;
  float regenTime;  // 0: gone for good once emptied
  bool pile;
  const char* hitVfx;
  const char* hitSfx;
};

eng::GameObject* Piece(PrimitiveType type, const char* name, Transform* at, const Vec3& pos, const Vec3& scale,
                       Color color, Paint paint, const Vec3& euler = Vec3(0.0f)) {
  return combat_art::Part(type, name, at, pos, scale, paint(color), euler);
}

// ---- wood ----
const Color kBark = Color::Hex(0x8A5A3B);
const Color kCut = Color::Hex(0xE3C08D);

void Stump(Transform* at, Paint paint) {
  Piece(PrimitiveType::Cylinder, "Stump", at, Vec3(0, 0.18f, 0), Vec3(0.55f, 0.18f, 0.55f), kBark, paint);
  Piece(PrimitiveType::Disc, "Cut", at, Vec3(0, 0.365f, 0), Vec3(0.48f, 1, 0.48f), kCut, paint);
}
void Pine(Transform* at, Paint paint) {
  Piece(PrimitiveType::Cylinder, "Trunk", at, Vec3(0, 0.6f, 0), Vec3(0.4f, 0.6f, 0.4f), kBark, paint);
  const Color needles[] = {Color::Hex(0x2F6B4F), Color::Hex(0x3A7D57), Color::Hex(0x4C9163)};
  Piece(PrimitiveType::Cone, "Low", at, Vec3(0, 1.7f, 0), Vec3(2.2f, 1.5f, 2.2f), needles[0], paint);
  Piece(PrimitiveType::Cone, "Mid", at, Vec3(0, 2.5f, 0), Vec3(1.7f, 1.3f, 1.7f), needles[1], paint);
  Piece(PrimitiveType::Cone, "Top", at, Vec3(0, 3.2f, 0), Vec3(1.1f, 1.1f, 1.1f), needles[2], paint);
}
void Oak(Transform* at, Paint paint) {
  Piece(PrimitiveType::Cylinder, "Trunk", at, Vec3(0, 0.8f, 0), Vec3(0.5f, 0.8f, 0.5f), kBark, paint);
  Piece(PrimitiveType::Sphere, "Crown", at, Vec3(0, 2.3f, 0), Vec3(2.4f, 2.0f, 2.4f), Color::Hex(0x5B9E5B), paint);
  Piece(PrimitiveType::Sphere, "Tuft", at, Vec3(0.75f, 2.0f, -0.3f), Vec3(1.3f), Color::Hex(0x6DAF5F), paint);
  Piece(PrimitiveType::Sphere, "Tuft", at, Vec3(-0.6f, 2.7f, 0.35f), Vec3(1.2f), Color::Hex(0x4E8E50), paint);
}
void Birch(Transform* at, Paint paint) {
  Piece(PrimitiveType::Cylinder, "Trunk", at, Vec3(0, 1.1f, 0), Vec3(0.3f, 1.1f, 0.3f), Color::Hex(0xEDE6DA), paint);
  for (float y : {0.5f, 1.1f, 1.6f})
    Piece(PrimitiveType::Cylinder, "Mark", at, Vec3(0, y, 0), Vec3(0.31f, 0.04f, 0.31f), Color::Hex(0x3B3B3B), paint);
  Piece(PrimitiveType::Sphere, "Crown", at, Vec3(0, 2.9f, 0), Vec3(1.5f, 2.3f, 1.5f), Color::Hex(0xA8C256), paint);
}
void BirchStump(Transform* at, Paint paint) {
  Piece(PrimitiveType::Cylinder, "Stump", at, Vec3(0, 0.16f, 0), Vec3(0.36f, 0.16f, 0.36f), Color::Hex(0xEDE6DA), paint);
  Piece(PrimitiveType::Disc, "Cut", at, Vec3(0, 0.325f, 0), Vec3(0.3f, 1, 0.3f), kCut, paint);
}

// ---- stone and ore ----
const Color kStone = Color::Hex(0x9AA5A8);
const Color kStoneDark = Color::Hex(0x7E898C);
const Color kOre = Color::Hex(0x5E5A58);
const Color kVein = Color::Hex(0xC0743A);

void Rubble(Transform* at, Paint paint, Color color) {
  Piece(PrimitiveType::Sphere, "Pebble", at, Vec3(0.3f, 0.12f, 0.1f), Vec3(0.45f, 0.25f, 0.4f), color, paint);
  Piece(PrimitiveType::Sphere, "Pebble", at, Vec3(-0.25f, 0.1f, -0.2f), Vec3(0.35f, 0.2f, 0.3f), color, paint);
  Piece(PrimitiveType::Sphere, "Pebble", at, Vec3(-0.1f, 0.1f, 0.35f), Vec3(0.3f, 0.18f, 0.3f), color, paint);
}
void StoneRubble(Transform* at, Paint paint) { Rubble(at, paint, kStoneDark); }
void OreRubble(Transform* at, Paint paint) { Rubble(at, paint, kOre); }
void Boulder(Transform* at, Paint paint) {
  Piece(PrimitiveType::Sphere, "Rock", at, Vec3(0, 0.6f, 0), Vec3(1.9f, 1.35f, 1.6f), kStone, paint);
  Piece(PrimitiveType::Sphere, "Chip", at, Vec3(0.9f, 0.3f, 0.5f), Vec3(0.7f, 0.55f, 0.6f), kStoneDark, paint);
}
void Slab(Transform* at, Paint paint) {
  Piece(PrimitiveType::Box, "Slab", at, Vec3(0, 0.55f, 0), Vec3(1.9f, 1.1f, 1.2f), kStone, paint, Vec3(0, 0, 8));
  Piece(PrimitiveType::Box, "Cap", at, Vec3(-0.2f, 1.25f, 0.05f), Vec3(1.2f, 0.45f, 0.9f), kStoneDark, paint, Vec3(0, 20, -6));
}
void StoneCluster(Transform* at, Paint paint) {
  Piece(PrimitiveType::Sphere, "Rock", at, Vec3(-0.35f, 0.5f, 0), Vec3(1.3f, 1.1f, 1.2f), kStone, paint);
  Piece(PrimitiveType::Sphere, "Rock", at, Vec3(0.55f, 0.38f, 0.3f), Vec3(1.0f, 0.8f, 0.9f), kStoneDark, paint);
  Piece(PrimitiveType::Sphere, "Rock", at, Vec3(0.2f, 0.3f, -0.6f), Vec3(0.8f, 0.6f, 0.7f), kStone, paint);
}
void Veins(Transform* at, Paint paint, float height) {
  Piece(PrimitiveType::Box, "Vein", at, Vec3(0.45f, height, -0.55f), Vec3(0.45f, 0.3f, 0.25f), kVein, paint, Vec3(10, 30, 25));
  Piece(PrimitiveType::Box, "Vein", at, Vec3(-0.5f, height * 0.8f, -0.35f), Vec3(0.35f, 0.25f, 0.2f), kVein, paint, Vec3(-15, -20, 10));
  Piece(PrimitiveType::Box, "Vein", at, Vec3(0.05f, height * 1.5f, -0.45f), Vec3(0.3f, 0.2f, 0.2f), Color::Hex(0xD98E4E), paint, Vec3(0, 45, 0));
}
void OreMound(Transform* at, Paint paint) {
  Piece(PrimitiveType::Sphere, "Rock", at, Vec3(0, 0.6f, 0), Vec3(1.8f, 1.3f, 1.5f), kOre, paint);
  Veins(at, paint, 0.7f);
}
void OreCrag(Transform* at, Paint paint) {
  Piece(PrimitiveType::Cone, "Crag", at, Vec3(0, 0.9f, 0), Vec3(1.7f, 1.8f, 1.5f), kOre, paint);
  Veins(at, paint, 0.6f);
}
void OreTwin(Transform* at, Paint paint) {
  Piece(PrimitiveType::Sphere, "Rock", at, Vec3(-0.4f, 0.5f, 0.1f), Vec3(1.2f, 1.0f, 1.1f), kOre, paint);
  Piece(PrimitiveType::Sphere, "Rock", at, Vec3(0.5f, 0.45f, -0.1f), Vec3(1.1f, 0.9f, 1.0f), Color::Hex(0x6B6663), paint);
  Veins(at, paint, 0.55f);
}

// ---- gems ----
const Color kGemA = Color::Hex(0x6FD3E0);
const Color kGemB = Color::Hex(0xB38BE0);

void Crystals(Transform* at, Paint paint, Color main, Color side, float tall) {
  Piece(PrimitiveType::Sphere, "Base", at, Vec3(0, 0.15f, 0), Vec3(1.4f, 0.5f, 1.3f), kStoneDark, paint);
  Piece(PrimitiveType::Cone, "Crystal", at, Vec3(0, 0.2f + 0.5f * tall, 0), Vec3(0.5f, tall, 0.5f), main, paint);
  Piece(PrimitiveType::Cone, "Crystal", at, Vec3(0.35f, 0.5f, 0.1f), Vec3(0.35f, 0.8f * tall, 0.35f), side, paint, Vec3(0, 0, -25));
  Piece(PrimitiveType::Cone, "Crystal", at, Vec3(-0.3f, 0.45f, -0.15f), Vec3(0.32f, 0.7f * tall, 0.32f), main, paint, Vec3(15, 0, 22));
}
void GemSpire(Transform* at, Paint paint) { Crystals(at, paint, kGemA, kGemB, 1.6f); }
void GemBloom(Transform* at, Paint paint) { Crystals(at, paint, kGemB, kGemA, 1.2f); }
void GemShard(Transform* at, Paint paint) { Crystals(at, paint, kGemA, kGemA, 1.0f); }
void GemBase(Transform* at, Paint paint) {
  Piece(PrimitiveType::Sphere, "Base", at, Vec3(0, 0.12f, 0), Vec3(1.3f, 0.4f, 1.2f), kStoneDark, paint);
}

// ---- piles: the last piece is the ground patch, which the heap rule never switches ----
const Color kStraw = Color::Hex(0xE9C46A);
const Color kSoil = Color::Hex(0x8C6A4A);
const Color kBone = Color::Hex(0xF2EBDD);

void Sheaf(Transform* at, Paint paint, const Vec3& pos, float height) {
  eng::GameObject* sheaf = eng::NewGameObject("Piece", at);
  sheaf->transform()->localPosition = pos;
  Piece(PrimitiveType::Cylinder, "Stalks", sheaf->transform(), Vec3(0, 0.5f * height, 0), Vec3(0.32f, 0.5f * height, 0.32f),
        Color::Hex(0xC9A54E), paint);
  Piece(PrimitiveType::Capsule, "Ears", sheaf->transform(), Vec3(0, height + 0.15f, 0), Vec3(0.42f, 0.3f, 0.42f), kStraw, paint);
}
void SoilPatch(Transform* at, Paint paint, float size) {
  Piece(PrimitiveType::Disc, "Piece", at, Vec3(0, 0.03f, 0), Vec3(size, 1, size), kSoil, paint);
}
void WheatRow(Transform* at, Paint paint) {
  for (int i = 0; i < 5; ++i) Sheaf(at, paint, Vec3(-1.0f + 0.5f * i, 0, (i % 2) * 0.35f - 0.15f), 0.9f + 0.1f * (i % 3));
  SoilPatch(at, paint, 3.0f);
}
void WheatRing(Transform* at, Paint paint) {
  for (int i = 0; i < 6; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 6.0f;
    Sheaf(at, paint, Vec3(0.75f * std::cos(a), 0, 0.75f * std::sin(a)), 1.0f);
  }
  SoilPatch(at, paint, 2.6f);
}
void WheatStook(Transform* at, Paint paint) {
  for (int i = 0; i < 4; ++i) Sheaf(at, paint, Vec3(0.22f * ((i & 1) ? 1 : -1), 0, 0.22f * ((i & 2) ? 1 : -1)), 1.3f);
  SoilPatch(at, paint, 2.0f);
}
void Stubble(Transform* at, Paint paint) {
  for (int i = 0; i < 6; ++i)
    Piece(PrimitiveType::Cylinder, "Stubble", at, Vec3(-0.8f + 0.32f * i, 0.08f, 0.25f * ((i % 3) - 1)), Vec3(0.12f, 0.08f, 0.12f),
          Color::Hex(0xC9A54E), paint);
  SoilPatch(at, paint, 2.4f);
}

void Bone(Transform* at, Paint paint, const Vec3& pos, float yaw, float length) {
  eng::GameObject* bone = eng::NewGameObject("Piece", at);
  bone->transform()->localPosition = pos;
  bone->transform()->SetLocalEulerAngles(Vec3(0, yaw, 90));
  Piece(PrimitiveType::Capsule, "Shaft", bone->transform(), Vec3(0), Vec3(0.18f, 0.5f * length, 0.18f), kBone, paint);
  for (float end : {-0.5f, 0.5f})
    Piece(PrimitiveType::Sphere, "Knob", bone->transform(), Vec3(0, end * length, 0), Vec3(0.3f), kBone, paint);
}
void Skull(Transform* at, Paint paint, const Vec3& pos) {
  eng::GameObject* skull = eng::NewGameObject("Piece", at);
  skull->transform()->localPosition = pos;
  Piece(PrimitiveType::Sphere, "Cranium", skull->transform(), Vec3(0, 0.35f, 0), Vec3(0.7f, 0.6f, 0.65f), kBone, paint);
  for (float side : {-1.0f, 1.0f})
    Piece(PrimitiveType::Sphere, "Socket", skull->transform(), Vec3(0.14f * side, 0.38f, -0.28f), Vec3(0.16f), palette::kNight, paint);
}
void BoneHeap(Transform* at, Paint paint) {
  Bone(at, paint, Vec3(-0.4f, 0.12f, 0.2f), 20, 1.0f);
  Bone(at, paint, Vec3(0.3f, 0.12f, 0.35f), -35, 0.9f);
  Bone(at, paint, Vec3(0.1f, 0.3f, -0.1f), 80, 1.1f);
  Skull(at, paint, Vec3(0.0f, 0.25f, -0.2f));
  SoilPatch(at, paint, 2.0f);
}
void RibCage(Transform* at, Paint paint) {
  for (int i = 0; i < 4; ++i) Bone(at, paint, Vec3(-0.6f + 0.4f * i, 0.12f, 0.0f), 90, 1.2f - 0.1f * i);
  Skull(at, paint, Vec3(1.0f, 0.0f, 0.1f));
  SoilPatch(at, paint, 2.4f);
}
void Scattered(Transform* at, Paint paint) {
  Bone(at, paint, Vec3(-0.6f, 0.12f, -0.3f), 10, 0.9f);
  Bone(at, paint, Vec3(0.5f, 0.12f, 0.4f), 60, 1.0f);
  Skull(at, paint, Vec3(0.1f, 0.0f, -0.1f));
  SoilPatch(at, paint, 2.2f);
}
void BareSoil(Transform* at, Paint paint) { SoilPatch(at, paint, 2.0f); }

const Kind kWood{"wood", 4, 2, 25.0f, false, "harvest_chips", "chop"};
const Kind kStoneKind{"stone", 5, 3, 40.0f, false, "harvest_dust", "mine"};
const Kind kIron{"iron", 4, 3, 60.0f, false, "harvest_dust", "mine"};
const Kind kGem{"gem", 3, 4, 90.0f, false, "harvest_shards", "mine"};
const Kind kWheat{"wheat", 6, 1, 20.0f, true, "harvest_chaff", "gather"};
const Kind kBones{"bone", 4, 2, 0.0f, true, "harvest_dust", "gather"};

eng::GameObject* BuildHarvestable(Transform* parent, const Kind& kind, const Look& look) {
  eng::GameObject* root = eng::NewGameObject(std::string("Harvest_") + look.id, parent);
  root->layer = eng::LayerMask::NameToLayer("Harvestable");
  auto* collider = root->AddComponent<eng::BoxCollider>();
  collider->size = look.footprint;
  collider->center = Vec3(0.0f, 0.5f * look.footprint.y, 0.0f);
  auto* uid = root->AddComponent<game::UniqueID>();

  eng::GameObject* ready = eng::NewGameObject("Ready", root->transform());
  look.full(ready->transform(), &harvest_art::AsIs);
  eng::GameObject* depleted = eng::NewGameObject("Depleted", root->transform());
  look.spent(depleted->transform(), &harvest_art::AsIs);
  eng::GameObject* faded = eng::NewGameObject("OutOfCircle", root->transform());
  look.full(faded->transform(), &harvest_art::Faded);
  // Its own flasher from the start: the first hit need not add one.
  ready->AddComponent<game::ToonMaterialFlasher>()->AutoDestroyWhenFinished = false;
  auto* shake = ready->AddComponent<game::ObjectShake>();
  shake->Time = 0.2f;
  shake->Distance = 0.08f;

  game::HarvestableController* h = nullptr;
  if (kind.pile) {
    auto* pile = root->AddComponent<game::HarvestablePileController>();
    for (int i = 0; i < ready->transform()->childCount(); ++i)
      if (ready->transform()->GetChild(i)->gameObject()->name == "Piece")
        pile->PileRenders.push_back(ready->transform()->GetChild(i)->gameObject());
    pile->InCircleColor = Color::White();
    pile->OutOfCircleColor = Color(0.7f, 0.72f, 0.75f, 1.0f);
    pile->RegenTime = kind.regenTime;
    // What is left of the pile, over it from the first gathering on (the pile attaches it).
    auto* bar = root->AddComponent<game::ContextUIAttacher>();
    bar->ContextUIId = "pile_bar";
    bar->Offset = Vec3(0.0f, look.footprint.y + 0.9f, 0.0f);
    bar->AutoAttach = false;
    h = pile;
  } else {
    auto* regen = root->AddComponent<game::HarvestableRegenController>();
    regen->RegenTime = kind.regenTime;
    h = regen;
  }
  h->Id = kind.item;
  h->HarvestStacks = kind.stacks;
  h->HitsToHarvest = kind.hits;
  h->SpawnProducePerHarvest = 1;
  h->DestroyIfDepleted = kind.regenTime <= 0.0f;
  h->objectShake = shake;
  h->UniqueID = uid;
  h->Collider = collider;
  h->ReadyRender = ready;
  h->DepletedRender = depleted;
  h->OutOfCircleRender = faded;
  h->HarvestVFX = kind.hitVfx;
  h->HarvestSFX = kind.hitSfx;
  h->OnDepleteVFX = "harvest_deplete";
  h->OnDepleteSFX = "deplete";
  return root;
}

bool Register(const Kind& kind, std::initializer_list<Look> looks) {
  char suffix = 'a';
  for (const Look& look : looks) {
    const std::string id = std::string("harvest_") + kind.item + "_" + suffix++;
    game::TemplateLibrary::Register({id, [&kind, look](Transform* parent) { return BuildHarvestable(parent, kind, look); }});
  }
  return true;
}

const bool registered =
    Register(kWood, {{"pine", &Pine, &Stump, Vec3(0.9f, 3.6f, 0.9f)},
                     {"oak", &Oak, &Stump, Vec3(1.1f, 3.2f, 1.1f)},
                     {"birch", &Birch, &BirchStump, Vec3(0.7f, 3.8f, 0.7f)}}) &&
    Register(kStoneKind, {{"boulder", &Boulder, &StoneRubble, Vec3(1.9f, 1.3f, 1.6f)},
                          {"slab", &Slab, &StoneRubble, Vec3(1.9f, 1.5f, 1.2f)},
                          {"cluster", &StoneCluster, &StoneRubble, Vec3(2.0f, 1.1f, 1.6f)}}) &&
    Register(kIron, {{"ore_mound", &OreMound, &OreRubble, Vec3(1.8f, 1.3f, 1.5f)},
                     {"ore_crag", &OreCrag, &OreRubble, Vec3(1.6f, 1.8f, 1.4f)},
                     {"ore_twin", &OreTwin, &OreRubble, Vec3(2.0f, 1.0f, 1.4f)}}) &&
    Register(kGem, {{"gem_spire", &GemSpire, &GemBase, Vec3(1.2f, 1.8f, 1.2f)},
                    {"gem_bloom", &GemBloom, &GemBase, Vec3(1.2f, 1.4f, 1.2f)},
                    {"gem_shard", &GemShard, &GemBase, Vec3(1.1f, 1.2f, 1.1f)}}) &&
    Register(kWheat, {{"wheat_row", &WheatRow, &Stubble, Vec3(2.6f, 1.2f, 1.2f)},
                      {"wheat_ring", &WheatRing, &Stubble, Vec3(2.0f, 1.3f, 2.0f)},
                      {"wheat_stook", &WheatStook, &Stubble, Vec3(1.2f, 1.6f, 1.2f)}}) &&
    Register(kBones, {{"bone_heap", &BoneHeap, &BareSoil, Vec3(1.6f, 0.8f, 1.4f)},
                      {"rib_cage", &RibCage, &BareSoil, Vec3(2.4f, 0.7f, 1.2f)},
                      {"bone_scatter", &Scattered, &BareSoil, Vec3(1.8f, 0.6f, 1.4f)}});

}  // namespace
}  // namespace content
