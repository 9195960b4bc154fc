#include "content/scenes/island_terrain.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/scenes/island_layout.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/image_painter.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace content::island {

namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// The painted ground covers this square of the world.
constexpr float kMapHalf = 66.0f;
constexpr int kMapPixels = 1024;
constexpr float kSeaHalf = 130.0f;
constexpr int kSeaPixels = 512;
constexpr int kSegments = 240;  // around the coast

const Color kGrass = Color::Hex(0x8CC866);
const Color kGrassDark = Color::Hex(0x6DB356);
const Color kGrassLight = Color::Hex(0xA9D877);
const Color kSandDry = Color::Hex(0xF3DFAE);
const Color kSandWet = Color::Hex(0xDCC08A);
const Color kDirt = Color::Hex(0xD6A86C);
const Color kDirtEdge = Color::Hex(0xBE8F57);
const Color kRock = Color::Hex(0xB3A493);
const Color kRockDark = Color::Hex(0x8A7D72);
const Color kShallow = Color::Hex(0x5FD3C8);
const Color kLagoon = Color::Hex(0x2BAFC0);
const Color kDeep = Color::Hex(0x1F7FA8);
const Color kFoam = Color::Hex(0xF4FBF8);

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Color Mix(const Color& a, const Color& b, float t) { return eng::LerpColor(a, b, std::clamp(t, 0.0f, 1.0f)); }

// The colour of the ground at a world point: grass with soft patches and flowers, paths of dirt,
// sand towards the water, wet sand at the waterline.
// The coast's numbers by angle, sampled once: the painters ask for them at every pixel.
struct CoastTable {
  static constexpr int kSamples = 2048;
  float radius[kSamples + 1], beach[kSamples + 1], ridge[kSamples + 1];
  CoastTable() {
    for (int i = 0; i <= kSamples; ++i) {
      const float theta = -eng::kPi + 2.0f * eng::kPi * static_cast<float>(i) / kSamples;
      radius[i] = CoastRadius(theta);
      beach[i] = BeachWidth(theta);
      ridge[i] = RidgeWeight(theta);
    }
  }
  // Index and weight of an angle in (-pi, pi].
  static void At(float theta, int& i, float& t) {
    const float f = (theta + eng::kPi) / (2.0f * eng::kPi) * kSamples;
    i = std::clamp(static_cast<int>(f), 0, kSamples - 1);
    t = f - static_cast<float>(i);
  }
  static float Lerp(const float* v, int i, float t) { return v[i] + (v[i + 1] - v[i]) * t; }
};

const CoastTable& Coast() {
  static const CoastTable table;
  return table;
}

// Paths, with the box around each one's segments, so most pixels skip them at once.
float NearPathDistance(Vec2 p) {
  struct Box {
    Vec2 lo, hi;
  };
  static const std::vector<Box> boxes = [] {
    std::vector<Box> out;
    for (const Path& path : Paths()) {
      Box b{Vec2(1e9f), Vec2(-1e9f)};
      for (Vec2 q : path.points) {
        b.lo = glm::min(b.lo, q);
        b.hi = glm::max(b.hi, q);
      }
      b.lo -= Vec2(path.width + 1.0f);
      b.hi += Vec2(path.width + 1.0f);
      out.push_back(b);
    }
    return out;
  }();
  bool near = glm::length(p - kClearing.centre) < kClearing.radius + 1.0f;
  for (const Box& b : boxes) near = near || (p.x >= b.lo.x && p.y >= b.lo.y && p.x <= b.hi.x && p.y <= b.hi.y);
  return near ? PathDistance(p) : 1e9f;
}

Color GroundAt(Vec2 p) {
  int i;
  float k;
  CoastTable::At(Theta(p), i, k);
  const CoastTable& coast = Coast();
  const float toWater = CoastTable::Lerp(coast.radius, i, k) - glm::length(p);  // positive on land
  // Under the sea the sand is never seen: one colour.
  if (toWater < -2.0f) return kSandWet;
  const float beach = CoastTable::Lerp(coast.beach, i, k);
  const float sandFrom = beach + (toWater < beach + 2.0f ? 0.6f * (ValueNoise(p * 0.35f) - 0.5f) : 0.0f);

  const float patches = ValueNoise(p * 0.09f) * 0.65f + ValueNoise(p * 0.31f) * 0.35f;
  Color c = Mix(kGrassDark, kGrassLight, Smooth(0.3f, 0.75f, patches));
  c = Mix(c, kGrass, 0.35f);
  // Paths: trodden earth with a darker rim.
  float path = NearPathDistance(p);
  if (path < 1.0f) path += 0.35f * (ValueNoise(p * 0.8f) - 0.5f);
  if (path < 0.35f) c = Mix(kDirtEdge, c, Smooth(0.0f, 0.35f, path));
  if (path < 0.0f) c = Mix(kDirt, kDirtEdge, Smooth(-0.35f, 0.0f, path));

  // Sand, drying towards the grass; wet and darker right at the water.
  if (toWater < sandFrom + 0.5f) {
    const float t = Smooth(sandFrom + 0.5f, sandFrom - 0.2f, toWater);
    const Color sand = Mix(kSandWet, kSandDry, Smooth(-0.2f, 1.6f, toWater));
    c = Mix(c, sand, t);
  }
  return c;
}

Color SeaAt(Vec2 p) {
  int i;
  float k;
  CoastTable::At(Theta(p), i, k);
  const float out = glm::length(p) - CoastTable::Lerp(Coast().radius, i, k);  // positive at sea
  const float wobble = 0.8f * (ValueNoise(p * 0.12f) - 0.5f);
  Color c = Mix(kShallow, kLagoon, Smooth(1.0f, 9.0f + wobble * 4.0f, out));
  c = Mix(c, kDeep, Smooth(10.0f, 30.0f, out + wobble * 6.0f));
  // Two foam lines: one on the sand, one breaking a little further out.
  const float foam = std::max(1.0f - std::fabs(out - 0.5f - wobble * 0.5f) / 0.55f,
                              0.55f * (1.0f - std::fabs(out - 2.6f - wobble) / 0.35f));
  c = Mix(c, kFoam, std::clamp(foam, 0.0f, 1.0f) * (1.0f - CoastTable::Lerp(Coast().ridge, i, k) * 0.4f));
  // Long soft swells on the open water.
  c = Mix(c, kLagoon, 0.25f * Smooth(0.55f, 0.8f, ValueNoise(Vec2(p.x * 0.05f, p.y * 0.22f))) * Smooth(8.0f, 14.0f, out));
  return c;
}

template <class F>
std::shared_ptr<eng::Texture> Paint(int pixels, float half, const char* name, F colourAt) {
  eng::Image image(pixels, pixels);
  const float unitsPerPixel = 2.0f * half / static_cast<float>(pixels);
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      const Vec2 world(-half + (static_cast<float>(x) + 0.5f) * unitsPerPixel, -half + (static_cast<float>(y) + 0.5f) * unitsPerPixel);
      image.SetPixel(x, y, colourAt(world));
    }
  return eng::MakeTexture(std::move(image), name);
}

// Painted once per process: later visits reuse the pictures.
const std::shared_ptr<eng::Material>& GroundMaterial() {
  static const std::shared_ptr<eng::Material> m = [] {
    auto material = eng::Material::Copy(*eng::Material::DefaultToon());
    material->SetMainTexture(Paint(kMapPixels, kMapHalf, "IslandGround", GroundAt));
    material->SetMainColor(Color::White());
    return material;
  }();
  return m;
}

const std::shared_ptr<eng::Material>& SeaMaterial() {
  static const std::shared_ptr<eng::Material> m = [] {
    auto material = eng::Material::Copy(*eng::Material::DefaultUnlit());
    material->SetMainTexture(Paint(kSeaPixels, kSeaHalf, "IslandSea", SeaAt));
    material->SetMainColor(Color::White());
    return material;
  }();
  return m;
}

Vec2 MapUv(Vec3 p) { return Vec2((p.x + kMapHalf) / (2.0f * kMapHalf), (p.z + kMapHalf) / (2.0f * kMapHalf)); }

// Triangles with their own normals: the faceted look of the cliffs.
void AddFlatTriangle(eng::Mesh& mesh, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = eng::Normalize(glm::cross(b - a, c - a));
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (const Vec3& v : {a, b, c}) mesh.vertices.push_back({v, n, MapUv(v)});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

void AddFlatQuad(eng::Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  AddFlatTriangle(mesh, a, b, c);
  AddFlatTriangle(mesh, a, c, d);
}

eng::GameObject* MeshObject(const char* name, eng::Transform* parent, std::shared_ptr<eng::Mesh> mesh,
                            std::shared_ptr<eng::Material> material) {
  mesh->RecalculateBounds();
  eng::GameObject* go = eng::NewGameObject(name, parent);
  auto* renderer = go->AddComponent<eng::MeshRenderer>();
  renderer->mesh = std::move(mesh);
  renderer->SetSharedMaterial(std::move(material));
  renderer->shadowCastingMode = eng::ShadowCastingMode::Off;
  return go;
}

// Height of the ground at a distance past the waterline (negative: inland): flat land, then the
// beach's slope into the sea.
float ShoreHeight(float pastWater) {
  if (pastWater < -1.5f) return 0.0f;
  if (pastWater < 0.0f) return kSeaLevel * (pastWater + 1.5f) / 1.5f;
  return kSeaLevel - (1.6f + kSeaLevel) * std::min(1.0f, pastWater / kBeachShelf);
}

// The ground: a disc out to the sand shelf, smooth-shaded, in rings so the shore can slope.
std::shared_ptr<eng::Mesh> GroundMesh() {
  auto mesh = std::make_shared<eng::Mesh>("IslandGround");
  const float rings[] = {0.0f, 0.45f, 0.7f, 0.86f};  // of the distance to the shore's start
  const float shore[] = {-1.5f, -0.75f, 0.0f, 1.2f, 2.6f, kBeachShelf};
  const int ringCount = 4 + 6;
  for (int s = 0; s <= kSegments; ++s) {
    const float theta = 2.0f * eng::kPi * static_cast<float>(s) / kSegments;
    const float coast = CoastRadius(theta);
    for (int r = 0; r < ringCount; ++r) {
      float radius, y;
      if (r < 4) {
        radius = (coast - 1.5f) * rings[r];
        y = 0.0f;
      } else {
        radius = coast + shore[r - 4];
        y = ShoreHeight(shore[r - 4]);
      }
      const Vec2 p = Polar(theta, radius);
      const Vec3 v(p.x, y, p.y);
      mesh->vertices.push_back({v, Vec3(0, 1, 0), MapUv(v)});
    }
  }
  // Normals of the sloping shore from the neighbours along the radius.
  for (int s = 0; s <= kSegments; ++s)
    for (int r = 4; r < ringCount; ++r) {
      eng::MeshVertex& v = mesh->vertices[static_cast<size_t>(s * ringCount + r)];
      const Vec3 in = mesh->vertices[static_cast<size_t>(s * ringCount + r - 1)].position;
      const Vec3 out = r + 1 < ringCount ? mesh->vertices[static_cast<size_t>(s * ringCount + r + 1)].position : v.position;
      const Vec3 radial = out - in;
      const Vec3 tangent(-v.position.z, 0.0f, v.position.x);
      v.normal = eng::Normalize(glm::cross(radial, tangent));
      if (v.normal.y < 0.0f) v.normal = -v.normal;
    }
  for (int s = 0; s < kSegments; ++s)
    for (int r = 0; r + 1 < ringCount; ++r) {
      const uint32_t a = static_cast<uint32_t>(s * ringCount + r), b = a + 1;
      const uint32_t c = static_cast<uint32_t>((s + 1) * ringCount + r), d = c + 1;
      // Seen from above, counter-clockwise from +x towards +z.
      mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
    }
  return mesh;
}

// The ridge: a ragged band of cliffs on the north coast, its rock faces towards the island, a
// grassy crest, and a drop into the sea behind.
void BuildRidge(eng::Transform* root) {
  auto low = std::make_shared<eng::Mesh>("RidgeFoot");
  auto high = std::make_shared<eng::Mesh>("RidgeFaces");
  auto crest = std::make_shared<eng::Mesh>("RidgeCrest");
  constexpr int kRidgeSegments = 72;
  const float from = eng::kPi * 0.5f - eng::kPi * 0.37f, to = eng::kPi * 0.5f + eng::kPi * 0.37f;
  // Ring `which` at sample s: foot, ledge, brow, crest's back edge, under the sea. The ledge and
  // the brow are pushed in and out a little per sample, so the faces break into buttresses.
  auto ring = [&](int s, int which) {
    const float theta = from + (to - from) * static_cast<float>(s) / kRidgeSegments;
    const float coast = CoastRadius(theta);
    const float h = RidgeHeight(theta);
    const float w = RidgeWeight(theta);
    const float jag = (Hash(s, 301) - 0.5f) * w;
    float inset = 0.0f, y = 0.0f;
    switch (which) {
      case 0: inset = kRidgeFootInset * w + 0.4f, y = -0.05f; break;
      case 1: inset = (kRidgeFootInset - 1.4f + 1.2f * jag) * w, y = h * (0.5f + 0.2f * Hash(s, 302)); break;
      case 2: inset = (kRidgeTopInset + 2.2f + 0.9f * jag) * w, y = h * (0.95f + 0.1f * Hash(s, 303)); break;
      case 3: inset = 0.8f * w, y = h * 0.9f; break;
      default: inset = -1.5f, y = -1.8f; break;
    }
    const Vec2 p = Polar(theta, coast - inset);
    return Vec3(p.x, y, p.y);
  };
  for (int s = 0; s < kRidgeSegments; ++s) {
    // Facing the island: foot → ledge (dark rock) → brow (light rock); the crest, grass; the drop.
    AddFlatQuad(*low, ring(s, 0), ring(s + 1, 0), ring(s + 1, 1), ring(s, 1));
    AddFlatQuad(*high, ring(s, 1), ring(s + 1, 1), ring(s + 1, 2), ring(s, 2));
    AddFlatQuad(*crest, ring(s, 2), ring(s + 1, 2), ring(s + 1, 3), ring(s, 3));
    AddFlatQuad(*low, ring(s, 3), ring(s + 1, 3), ring(s + 1, 4), ring(s, 4));
  }
  // Wound for a camera outside looking in; both ways round would need to be seen from above.
  for (eng::Mesh* m : {low.get(), high.get(), crest.get()})
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
      eng::MeshVertex* v = &m->vertices[m->indices[i]];
      if (v->normal.y < -0.01f) {
        std::swap(m->indices[i + 1], m->indices[i + 2]);
        for (size_t k = 0; k < 3; ++k) m->vertices[m->indices[i + k]].normal *= -1.0f;
      }
    }
  MeshObject("RidgeFoot", root, low, ToonMaterial(kRockDark));
  MeshObject("RidgeFaces", root, high, ToonMaterial(kRock));
  MeshObject("RidgeCrest", root, crest, GroundMaterial());
}

// Holds the avatar on land: a wall segment along the walk limit between each pair of samples.
void BuildWalls(eng::Transform* root) {
  eng::GameObject* walls = eng::NewGameObject("ShoreWalls", root);
  const int layer = eng::LayerMask::NameToLayer("EnvironmentWall");
  constexpr int kWallSegments = 120;
  constexpr float kThickness = 1.0f;
  for (int s = 0; s < kWallSegments; ++s) {
    const float t0 = 2.0f * eng::kPi * static_cast<float>(s) / kWallSegments;
    const float t1 = 2.0f * eng::kPi * static_cast<float>(s + 1) / kWallSegments;
    const Vec2 a = Polar(t0, WalkLimit(t0)), b = Polar(t1, WalkLimit(t1));
    const Vec2 along = b - a;
    const Vec2 outward = eng::Normalize(Vec2(along.y, -along.x));
    const Vec2 centre = (a + b) * 0.5f + outward * (kThickness * 0.5f);
    eng::GameObject* wall = eng::NewGameObject("Wall", walls->transform());
    wall->layer = layer;
    wall->transform()->SetPosition(Vec3(centre.x, 1.5f, centre.y));
    wall->transform()->SetRotation(eng::LookRotation(Vec3(along.x, 0.0f, along.y)));
    auto* box = wall->AddComponent<eng::BoxCollider>();
    // A little longer than the segment, so neighbours overlap at the corners.
    box->size = Vec3(kThickness, 3.0f, glm::length(along) + 0.6f);
  }
}

// The sea rises and falls a hand's breadth, so the foam laps at the sand.
class SeaSwell : public eng::Component {
 public:
  void Update() override {
    const float t = static_cast<float>(eng::Time::time);
    Vec3 p = transform()->localPosition;
    p.y = kSeaLevel + 0.07f * std::sin(t * 0.9f) + 0.03f * std::sin(t * 2.3f + 1.0f);
    transform()->localPosition = p;
  }
};

}  // namespace

void BuildTerrain(eng::Transform* root) {
  eng::GameObject* sea = eng::CreatePrimitive(eng::PrimitiveType::Quad, "Sea", root, SeaMaterial());
  sea->transform()->localPosition = Vec3(0.0f, kSeaLevel, 0.0f);
  sea->transform()->localScale = Vec3(2.0f * kSeaHalf, 2.0f * kSeaHalf, 1.0f);
  sea->transform()->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
  sea->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;
  sea->AddComponent<SeaSwell>();

  MeshObject("Ground", root, GroundMesh(), GroundMaterial());
  BuildRidge(root);

  eng::GameObject* floor = eng::NewGameObject("Floor", root);
  floor->layer = eng::LayerMask::NameToLayer("Environment");
  floor->transform()->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<eng::BoxCollider>()->size = Vec3(2.0f * kMapHalf, 1.0f, 2.0f * kMapHalf);
  BuildWalls(root);
}

}  // namespace content::island
