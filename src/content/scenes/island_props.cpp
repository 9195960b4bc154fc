#include "content/scenes/island_props.h"

#include <cmath>

#include "content/prefabs/combat_art.h"
#include "content/scenes/island_layout.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace content::island {

namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Vec2;
using eng::Vec3;
using combat_art::Part;

const Color kBark = Color::Hex(0x8A5A3B);
const Color kBarkLight = Color::Hex(0xA8774E);
const Color kPine[] = {Color::Hex(0x2F7D57), Color::Hex(0x3C8F5F), Color::Hex(0x286E52)};
const Color kLeaf[] = {Color::Hex(0x5DAE4B), Color::Hex(0x78BE4E), Color::Hex(0x4E9E52), Color::Hex(0x8FC556)};
const Color kFrond = Color::Hex(0x4FA64A);
const Color kStone[] = {Color::Hex(0xA59D96), Color::Hex(0x8D8A8F), Color::Hex(0xB6AA9A)};
const Color kStoneDark = Color::Hex(0x7A7470);
const Color kPlank = Color::Hex(0xC08A56);
const Color kPlankDark = Color::Hex(0x8E6239);

int EnvironmentLayer() {
  static const int layer = eng::LayerMask::NameToLayer("Environment");
  return layer;
}

eng::GameObject* Root(const char* name, eng::Transform* parent, const PropSpot& spot) {
  eng::GameObject* go = eng::NewGameObject(name, parent);
  go->layer = EnvironmentLayer();
  go->transform()->localPosition = spot.position;
  go->transform()->SetLocalEulerAngles(Vec3(0.0f, spot.yaw, 0.0f));
  go->transform()->localScale = Vec3(spot.scale);
  return go;
}

void NoShadow(eng::GameObject* go) { go->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off; }

void Trunk(eng::GameObject* root, float radius, float height) {
  auto* c = root->AddComponent<eng::CapsuleCollider>();
  c->radius = radius;
  c->height = std::max(height, 2.0f * radius);
  c->center = Vec3(0.0f, height * 0.5f, 0.0f);
}

bool Keep(Vec2 p, float margin) {
  if (Inland(p) < margin) return false;
  if (PathDistance(p) < 1.2f) return false;
  for (const Zone& z : {kLanding, kClearing, kArrival, kFirstGrove, kFirstStones, kMountPaddock})
    if (glm::length(p - z.centre) < z.radius + 2.0f) return false;
  return !OnBuildingSite(p, 1.5f);
}

bool In(const Zone& z, Vec2 p, float extra = 0.0f) { return glm::length(p - z.centre) < z.radius + extra; }

PropSpot Spot(Vec2 p, int i, int salt, float minScale, float maxScale) {
  return PropSpot{Vec3(p.x, 0.0f, p.y), 360.0f * Hash(i, salt), minScale + (maxScale - minScale) * Hash(i, salt + 1),
                  static_cast<int>(Hash(i, salt + 2) * 1000.0f)};
}

PropSpots MakeSpots() {
  PropSpots s;
  constexpr float kCell = 4.2f;
  int i = 0;
  for (float gx = -62.0f; gx < 62.0f; gx += kCell)
    for (float gz = -62.0f; gz < 62.0f; gz += kCell, ++i) {
      const Vec2 p(gx + kCell * (0.15f + 0.7f * Hash(i, 1)), gz + kCell * (0.15f + 0.7f * Hash(i, 2)));
      const float roll = Hash(i, 3);
      const float theta = Theta(p);
      const float toWater = CoastRadius(theta) - glm::length(p);
      if (In(kForest, p)) {
        if (Keep(p, 2.5f) && roll < 0.92f) s.forestTrees.push_back(Spot(p, i, 10, 0.85f, 1.2f));
        continue;
      }
      if (In(kQuarry, p)) {
        if (Keep(p, 2.5f) && roll < 0.7f) s.quarryRocks.push_back(Spot(p, i, 20, 0.8f, 1.3f));
        continue;
      }
      if (!Keep(p, 2.0f)) continue;
      const bool onSand = toWater < BeachWidth(theta) + 0.5f;
      if (onSand) {
        if (roll < 0.22f) s.palms.push_back(Spot(p, i, 30, 0.85f, 1.15f));
        else if (roll < 0.3f) s.rocks.push_back(Spot(p, i, 40, 0.4f, 0.7f));
        continue;
      }
      const float forestEdge = glm::length(p - kForest.centre) - kForest.radius;
      const float treeChance = forestEdge < 8.0f ? 0.55f : 0.2f;
      if (roll < treeChance) s.trees.push_back(Spot(p, i, 50, 0.8f, 1.15f));
      else if (roll < treeChance + 0.1f) s.bushes.push_back(Spot(p, i, 60, 0.7f, 1.2f));
      else if (roll < treeChance + 0.16f) s.rocks.push_back(Spot(p, i, 70, 0.5f, 1.0f));
      else if (In(kMeadow, p, 4.0f) && roll < 0.8f) s.bushes.push_back(Spot(p, i, 80, 0.6f, 0.9f));
    }
  // Fallen boulders along the ridge's foot.
  for (int k = 0; k < 30; ++k) {
    const float theta = eng::kPi * 0.5f + eng::kPi * 0.32f * (static_cast<float>(k) / 15.0f - 1.0f) + 0.02f * Hash(k, 93);
    if (RidgeWeight(theta) < 0.6f || Hash(k, 94) < 0.35f) continue;
    const Vec2 p = Polar(theta, CoastRadius(theta) - kRidgeFootInset - 1.2f - 1.5f * Hash(k, 95));
    s.rocks.push_back(Spot(p, k, 96, 0.7f, 1.4f));
  }
  // Pines along the ridge's crest.
  for (int k = 0; k < 26; ++k) {
    const float theta = eng::kPi * 0.5f + eng::kPi * 0.3f * (static_cast<float>(k) / 12.5f - 1.0f) + 0.03f * Hash(k, 90);
    if (RidgeWeight(theta) < 0.85f) continue;
    const float r = CoastRadius(theta) - kRidgeTopInset - 0.8f * Hash(k, 91);
    const Vec2 p = Polar(theta, r);
    PropSpot spot = Spot(p, k, 92, 0.9f, 1.3f);
    spot.position.y = RidgeHeight(theta) * 0.97f;
    s.ridgePines.push_back(spot);
  }
  return s;
}

// ---- builders ----

eng::GameObject* Pine(eng::Transform* parent, const PropSpot& spot, bool collide) {
  eng::GameObject* root = Root("Pine", parent, spot);
  eng::Transform* t = root->transform();
  Part(PrimitiveType::Cylinder, "Trunk", t, Vec3(0.0f, 0.6f, 0.0f), Vec3(0.38f, 0.6f, 0.38f), kBark);
  const Color green = kPine[spot.variant % 3];
  const Color lighter = eng::LerpColor(green, Color::Hex(0x8BD17C), 0.25f);
  Part(PrimitiveType::Cone, "Boughs", t, Vec3(0.0f, 1.9f, 0.0f), Vec3(2.3f, 1.7f, 2.3f), green);
  Part(PrimitiveType::Cone, "Boughs", t, Vec3(0.0f, 2.9f, 0.0f), Vec3(1.8f, 1.5f, 1.8f), lighter);
  Part(PrimitiveType::Cone, "Top", t, Vec3(0.0f, 3.8f, 0.0f), Vec3(1.2f, 1.3f, 1.2f), green);
  if (collide) Trunk(root, 0.45f, 2.0f);
  return root;
}

eng::GameObject* RoundTree(eng::Transform* parent, const PropSpot& spot) {
  eng::GameObject* root = Root("Tree", parent, spot);
  eng::Transform* t = root->transform();
  Part(PrimitiveType::Cylinder, "Trunk", t, Vec3(0.0f, 0.85f, 0.0f), Vec3(0.42f, 0.85f, 0.42f), kBark);
  const Color leaf = kLeaf[spot.variant % 4];
  const Color light = eng::LerpColor(leaf, Color::Hex(0xCDEB8B), 0.3f);
  Part(PrimitiveType::Sphere, "Crown", t, Vec3(0.0f, 2.5f, 0.0f), Vec3(2.4f, 2.1f, 2.4f), leaf);
  Part(PrimitiveType::Sphere, "Crown", t, Vec3(0.55f, 3.05f, -0.35f), Vec3(1.5f, 1.3f, 1.5f), light);
  Part(PrimitiveType::Sphere, "Crown", t, Vec3(-0.6f, 2.2f, 0.3f), Vec3(1.5f, 1.3f, 1.5f), leaf);
  Trunk(root, 0.45f, 2.0f);
  return root;
}

eng::GameObject* Palm(eng::Transform* parent, const PropSpot& spot) {
  eng::GameObject* root = Root("Palm", parent, spot);
  eng::Transform* t = root->transform();
  // A leaning trunk of rings, then fronds drooping all round.
  Vec3 at(0.0f, 0.0f, 0.0f);
  for (int k = 0; k < 5; ++k) {
    const float lean = 4.0f + 4.0f * static_cast<float>(k);
    at += Vec3(std::sin(lean * eng::kDeg2Rad) * 0.7f, 0.7f, 0.0f);
    Part(PrimitiveType::Cylinder, "Trunk", t, at - Vec3(0.0f, 0.35f, 0.0f), Vec3(0.34f - 0.03f * static_cast<float>(k), 0.38f, 0.34f - 0.03f * static_cast<float>(k)),
         k % 2 ? kBark : kBarkLight, Vec3(0.0f, 0.0f, -lean));
  }
  for (int k = 0; k < 6; ++k) {
    const float yaw = 60.0f * static_cast<float>(k) + 15.0f;
    const Vec3 dir(std::cos(yaw * eng::kDeg2Rad), 0.0f, std::sin(yaw * eng::kDeg2Rad));
    Part(PrimitiveType::Sphere, "Frond", t, at + dir * 0.9f + Vec3(0.0f, -0.15f, 0.0f), Vec3(1.9f, 0.18f, 0.6f), kFrond,
         Vec3(0.0f, -yaw, -22.0f));
  }
  Part(PrimitiveType::Sphere, "Coconuts", t, at + Vec3(0.0f, -0.25f, 0.0f), Vec3(0.5f), Color::Hex(0x6B4A2F));
  Trunk(root, 0.35f, 2.0f);
  return root;
}

}  // namespace

const PropSpots& Spots() {
  static const PropSpots spots = MakeSpots();
  return spots;
}

eng::GameObject* DecorTree(eng::Transform* parent, const PropSpot& spot, TreeKind kind) {
  switch (kind) {
    case TreeKind::Pine: return Pine(parent, spot, true);
    case TreeKind::Palm: return Palm(parent, spot);
    case TreeKind::Round: break;
  }
  return RoundTree(parent, spot);
}

eng::GameObject* DecorRock(eng::Transform* parent, const PropSpot& spot) {
  eng::GameObject* root = Root("Rock", parent, spot);
  eng::Transform* t = root->transform();
  const Color stone = kStone[spot.variant % 3];
  Part(PrimitiveType::Sphere, "Stone", t, Vec3(0.0f, 0.45f, 0.0f), Vec3(1.9f, 1.25f, 1.6f), stone, Vec3(0.0f, 0.0f, 8.0f));
  Part(PrimitiveType::Sphere, "Stone", t, Vec3(0.85f, 0.3f, 0.35f), Vec3(1.0f, 0.75f, 0.9f), kStoneDark);
  if (spot.variant % 2) Part(PrimitiveType::Sphere, "Pebble", t, Vec3(-0.9f, 0.15f, -0.5f), Vec3(0.5f, 0.35f, 0.45f), stone);
  auto* c = root->AddComponent<eng::SphereCollider>();
  c->radius = 0.95f;
  c->center = Vec3(0.0f, 0.45f, 0.0f);
  return root;
}

eng::GameObject* DecorBush(eng::Transform* parent, const PropSpot& spot) {
  eng::GameObject* root = Root("Bush", parent, spot);
  eng::Transform* t = root->transform();
  const Color leaf = kLeaf[(spot.variant + 1) % 4];
  Part(PrimitiveType::Sphere, "Leaves", t, Vec3(0.0f, 0.45f, 0.0f), Vec3(1.3f, 1.0f, 1.3f), leaf);
  Part(PrimitiveType::Sphere, "Leaves", t, Vec3(0.6f, 0.35f, 0.2f), Vec3(0.9f, 0.75f, 0.9f), eng::LerpColor(leaf, Color::Hex(0xCDEB8B), 0.3f));
  Part(PrimitiveType::Sphere, "Leaves", t, Vec3(-0.5f, 0.3f, -0.3f), Vec3(0.85f, 0.7f, 0.85f), leaf);
  if (spot.variant % 3 == 0)
    for (int k = 0; k < 3; ++k)
      NoShadow(Part(PrimitiveType::Sphere, "Berry", t, Vec3(-0.3f + 0.35f * static_cast<float>(k), 0.85f, -0.45f), Vec3(0.17f),
                    Color::Hex(0xE76F51)));
  return root;
}

void BuildGrassTufts(eng::Transform* root);

namespace {

void BuildJetty(eng::Transform* root) {
  // From the landing out over the shallows, planks on posts.
  eng::GameObject* jetty = eng::NewGameObject("Jetty", root);
  jetty->transform()->localPosition = Vec3(kLanding.centre.x, 0.0f, kLanding.centre.y);
  eng::Transform* t = jetty->transform();
  for (int k = 0; k < 16; ++k) {
    const float z = -2.0f - 1.05f * static_cast<float>(k);
    Part(PrimitiveType::Box, "Plank", t, Vec3(0.0f, 0.02f, z), Vec3(3.0f, 0.16f, 0.9f), k % 2 ? kPlank : eng::LerpColor(kPlank, kPlankDark, 0.25f));
  }
  for (float x : {-1.35f, 1.35f})
    for (int k = 0; k < 6; ++k)
      Part(PrimitiveType::Cylinder, "Post", t, Vec3(x, -0.3f, -2.4f - 2.9f * static_cast<float>(k)), Vec3(0.26f, 0.55f, 0.26f), kPlankDark);
  // A little boat moored at the end.
  eng::GameObject* boat = eng::NewGameObject("Boat", t);
  boat->transform()->localPosition = Vec3(2.9f, -0.35f, -16.0f);
  boat->transform()->SetLocalEulerAngles(Vec3(0.0f, 12.0f, 0.0f));
  Part(PrimitiveType::Sphere, "Hull", boat->transform(), Vec3(0.0f, 0.0f, 0.0f), Vec3(1.6f, 0.7f, 3.6f), Color::Hex(0xE76F51));
  Part(PrimitiveType::Box, "Seat", boat->transform(), Vec3(0.0f, 0.28f, 0.0f), Vec3(1.3f, 0.12f, 0.5f), kPlank);
}

void BuildCamp(eng::Transform* root) {
  // A fire ring of stones with crossed logs: the heart of the clearing until something is built.
  eng::GameObject* camp = eng::NewGameObject("Camp", root);
  camp->layer = EnvironmentLayer();
  camp->transform()->localPosition = Vec3(kClearing.centre.x + 4.5f, 0.0f, kClearing.centre.y + 3.0f);
  eng::Transform* t = camp->transform();
  for (int k = 0; k < 9; ++k) {
    const float a = 2.0f * eng::kPi * static_cast<float>(k) / 9.0f;
    Part(PrimitiveType::Sphere, "Stone", t, Vec3(std::cos(a) * 0.85f, 0.12f, std::sin(a) * 0.85f), Vec3(0.42f, 0.3f, 0.42f),
         kStone[k % 3]);
  }
  Part(PrimitiveType::Cylinder, "Log", t, Vec3(0.0f, 0.16f, 0.0f), Vec3(0.2f, 0.55f, 0.2f), kBark, Vec3(90.0f, 30.0f, 0.0f));
  Part(PrimitiveType::Cylinder, "Log", t, Vec3(0.0f, 0.2f, 0.0f), Vec3(0.2f, 0.55f, 0.2f), kBarkLight, Vec3(90.0f, -40.0f, 0.0f));
  NoShadow(Part(PrimitiveType::Cone, "Flame", t, Vec3(0.0f, 0.5f, 0.0f), Vec3(0.45f, 0.7f, 0.45f), Color::Hex(0xF4A261)));
  NoShadow(Part(PrimitiveType::Cone, "Flame", t, Vec3(0.05f, 0.45f, 0.0f), Vec3(0.26f, 0.45f, 0.26f), Color::Hex(0xFFE29A)));
  auto* c = camp->AddComponent<eng::SphereCollider>();
  c->radius = 1.0f;
  // Logs to sit on.
  for (float side : {-1.0f, 1.0f})
    Part(PrimitiveType::Cylinder, "Bench", t, Vec3(side * 2.2f, 0.22f, 0.4f * side), Vec3(0.42f, 0.8f, 0.42f), kBark,
         Vec3(90.0f, 90.0f + 15.0f * side, 0.0f));
}

}  // namespace

void BuildProps(eng::Transform* root) {
  const PropSpots& s = Spots();
  eng::GameObject* decor = eng::NewGameObject("Decoration", root);
  eng::Transform* t = decor->transform();
  for (const PropSpot& spot : s.trees) DecorTree(t, spot, spot.variant % 3 == 0 ? TreeKind::Pine : TreeKind::Round);
  for (const PropSpot& spot : s.palms) DecorTree(t, spot, TreeKind::Palm);
  for (const PropSpot& spot : s.rocks) DecorRock(t, spot);
  for (const PropSpot& spot : s.bushes) DecorBush(t, spot);
  for (const PropSpot& spot : s.ridgePines) {
    eng::GameObject* pine = Pine(t, spot, false);
    for (auto* r : pine->GetComponentsInChildren<eng::MeshRenderer>()) r->shadowCastingMode = eng::ShadowCastingMode::Off;
  }
  BuildJetty(root);
  BuildCamp(root);
  BuildGrassTufts(root);
}

}  // namespace content::island

namespace content::island {

namespace {

// The colours the tufts pick from, one texel each: three greens and the flowers.
const std::shared_ptr<eng::Material>& TuftMaterial() {
  static const std::shared_ptr<eng::Material> m = [] {
    const Color colours[] = {Color::Hex(0x4F9A3E), Color::Hex(0x6FB84A), Color::Hex(0xA6D864), Color::Hex(0xFFF6E0),
                             Color::Hex(0xF7D154), Color::Hex(0xF29BB2), Color::Hex(0xB9A6F0), Color::Hex(0x4C8A3C)};
    eng::Image img(8, 1);
    for (int i = 0; i < 8; ++i) img.SetPixel(i, 0, colours[i]);
    auto texture = std::make_shared<eng::Texture>(std::move(img), "IslandTufts");
    texture->filter = eng::FilterMode::Point;
    auto material = eng::Material::Copy(*eng::Material::DefaultToon());
    material->SetMainTexture(std::move(texture));
    material->SetMainColor(Color::White());
    return material;
  }();
  return m;
}

Vec2 Texel(int i) { return Vec2((static_cast<float>(i) + 0.5f) / 8.0f, 0.5f); }

// A thin three-sided spike from `base` to `tip`, in one colour, faceted.
void Spike(eng::Mesh& mesh, Vec3 base, Vec3 tip, float width, int colour) {
  const Vec2 uv = Texel(colour);
  Vec3 corners[3];
  for (int k = 0; k < 3; ++k) {
    const float a = 2.0f * eng::kPi * static_cast<float>(k) / 3.0f;
    corners[k] = base + Vec3(std::cos(a), 0.0f, std::sin(a)) * width;
  }
  for (int k = 0; k < 3; ++k) {
    const Vec3 a = corners[k], b = corners[(k + 1) % 3];
    Vec3 n = eng::Normalize(glm::cross(tip - a, b - a));
    if (n.y < 0.0f) n = -n;
    // Lit a little from above whatever the facet's lean, so the tufts read as grass, not spikes.
    n = eng::Normalize(n + Vec3(0.0f, 0.8f, 0.0f));
    const uint32_t i0 = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, n, uv});
    mesh.vertices.push_back({tip, n, uv});
    mesh.vertices.push_back({b, n, uv});
    mesh.indices.insert(mesh.indices.end(), {i0, i0 + 1, i0 + 2, i0, i0 + 2, i0 + 1});
  }
}

}  // namespace

void BuildGrassTufts(eng::Transform* root) {
  // One mesh per quarter of the island: a few draw calls for thousands of tufts.
  std::shared_ptr<eng::Mesh> quarters[4];
  for (auto& q : quarters) q = std::make_shared<eng::Mesh>("GrassTufts");
  constexpr float kCell = 1.7f;
  int i = 0;
  for (float gx = -62.0f; gx < 62.0f; gx += kCell)
    for (float gz = -62.0f; gz < 62.0f; gz += kCell, ++i) {
      const Vec2 p(gx + kCell * Hash(i, 101), gz + kCell * Hash(i, 102));
      const float theta = Theta(p);
      if (Inland(p) < 1.0f || CoastRadius(theta) - glm::length(p) < BeachWidth(theta) + 1.0f) continue;
      if (PathDistance(p) < 0.4f || Hash(i, 103) < 0.3f) continue;
      // Not through the jetty's planks, nor the camp's fire.
      if (std::fabs(p.x - kLanding.centre.x) < 2.2f && p.y < kLanding.centre.y + 3.0f) continue;
      if (glm::length(p - kClearing.centre) < kClearing.radius * 0.8f) continue;
      const bool meadow = glm::length(p - kMeadow.centre) < kMeadow.radius * 1.2f;
      eng::Mesh& mesh = *quarters[(p.x < 0.0f ? 0 : 1) + (p.y < 0.0f ? 0 : 2)];
      const Vec3 base(p.x, 0.0f, p.y);
      const int green = static_cast<int>(Hash(i, 104) * 3.0f);
      const int blades = 3 + static_cast<int>(Hash(i, 105) * 2.0f);
      for (int b = 0; b < blades; ++b) {
        const float a = 2.0f * eng::kPi * (static_cast<float>(b) / static_cast<float>(blades) + Hash(i, 106));
        const Vec3 lean(std::cos(a) * 0.2f, 0.0f, std::sin(a) * 0.2f);
        const float h = 0.45f + 0.35f * Hash(i * 7 + b, 107);
        Spike(mesh, base + lean * 0.4f, base + lean + Vec3(0.0f, h, 0.0f), 0.09f, b == 0 ? 7 : green);
      }
      if (Hash(i, 108) < (meadow ? 0.55f : 0.08f)) {
        const int flower = 3 + static_cast<int>(Hash(i, 109) * 4.0f);
        const Vec3 top = base + Vec3(0.0f, 0.45f, 0.0f);
        Spike(mesh, base, top, 0.025f, 1);
        Spike(mesh, top - Vec3(0.0f, 0.05f, 0.0f), top + Vec3(0.0f, 0.1f, 0.0f), 0.11f, flower);
      }
    }
  for (auto& mesh : quarters) {
    mesh->RecalculateBounds();
    eng::GameObject* go = eng::NewGameObject("GrassTufts", root);
    auto* renderer = go->AddComponent<eng::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(TuftMaterial());
    renderer->shadowCastingMode = eng::ShadowCastingMode::Off;
  }
}

}  // namespace content::island
