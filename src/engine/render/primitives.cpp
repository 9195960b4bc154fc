/*
 * Generates the built-in meshes, centred on the origin. Each Make function adds vertices with
 * normals to a Builder, joins them into triangles and ends with Done, which fits the bounds and
 * hands the mesh over. The sphere, capsule and cylinder side repeat their first column of vertices
 * at the end, so u can run from 0 to 1 without jumping back across the seam. Get builds the whole
 * set once and shares it.
 */
#include "engine/render/primitives.h"

#include <array>
#include <cmath>

namespace eng::Primitives {

namespace {

// Adds vertices and triangles; each triangle is turned to face along its vertices' normals, so
// the generators below need not track winding by hand.
class Builder {
 public:
  explicit Builder(const char* name) : mesh_(std::make_shared<Mesh>(name)) {}

  // Returns the new vertex's index. Indices rise by one per call, which lets the generators reach
  // earlier vertices as v - 1 or lo - 2.
  uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    mesh_->vertices.push_back(MeshVertex{p, Normalize(n), uv});
    return static_cast<uint32_t>(mesh_->vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_->vertices;
    Vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // The cross product's length is twice the area, so this drops triangles without any, such as
    // those in a sphere's first row, where all the top vertices share one point.
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole)
    Vec3 n = v[a].normal + v[b].normal + v[c].normal;
    // The vertex normals alone decide the side, so a generator that passes inward normals gets
    // inward triangles.
    if (glm::dot(face, n) < 0.0f) std::swap(b, c);
    mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
  }
  void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The corners must follow the quad's outline, in either direction, because the split runs from
    // a to c.
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  std::shared_ptr<Mesh> Done() {
    mesh_->RecalculateBounds();
    // The builder gives up its mesh here and must not be used afterwards.
    return std::move(mesh_);
  }

 private:
  std::shared_ptr<Mesh> mesh_;
};

// Two triangles per cell of a (rows + 1) x (segments + 1) vertex grid starting at vertex 0.
void GridFaces(Builder& b, int rows, int segments) {
  // The extra one is the repeated seam column. With 4 segments a row has 5 vertices, so row 1,
  // segment 2 joins vertices 7, 8, 13 and 12.
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      uint32_t a = r * row + s, c = (r + 1) * row + s;
      b.QuadFace(a, a + 1, c + 1, c);
    }
}

Vec3 OnCircle(float angle, float radius, float y) { return Vec3(std::cos(angle) * radius, y, std::sin(angle) * radius); }

// A flat cap (disc) at height y facing `up` (+1 or -1).
void Cap(Builder& b, int segments, float radius, float y, float up) {
  Vec3 n(0.0f, up, 0.0f);
  uint32_t centre = b.Vertex(Vec3(0.0f, y, 0.0f), n, Vec2(0.5f));
  // Counting up to and including segments puts the last rim vertex on top of the first, which
  // closes the disc.
  for (int i = 0; i <= segments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    uint32_t v = b.Vertex(OnCircle(a, radius, y), n, Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
    if (i > 0) b.Triangle(centre, v - 1, v);
  }
}

}  // namespace

std::shared_ptr<Mesh> MakeQuad() {
  Builder b("Quad");
  Vec3 n(0.0f, 0.0f, -1.0f);
  uint32_t v0 = b.Vertex({-0.5f, -0.5f, 0.0f}, n, {0, 0});
  uint32_t v1 = b.Vertex({0.5f, -0.5f, 0.0f}, n, {1, 0});
  uint32_t v2 = b.Vertex({0.5f, 0.5f, 0.0f}, n, {1, 1});
  uint32_t v3 = b.Vertex({-0.5f, 0.5f, 0.0f}, n, {0, 1});
  b.QuadFace(v0, v1, v2, v3);
  return b.Done();
}

std::shared_ptr<Mesh> MakeBox() {
  Builder b("Box");
  // Each face: normal, then two axes spanning it.
  const std::array<std::array<Vec3, 3>, 6> faces = {{
      {Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},  {Vec3(-1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
      {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},  {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)},
      {Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(0, 1, 0)}, {Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
  }};
  // Faces do not share corners, so each keeps its own flat normal and full uv square: 24 vertices
  // and 12 triangles.
  for (const auto& f : faces) {
    Vec3 n = f[0], u = f[1], v = f[2];
    Vec3 c = n * 0.5f;
    uint32_t a = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
    uint32_t b1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
    uint32_t c1 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
    uint32_t d = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
    b.QuadFace(a, b1, c1, d);
  }
  return b.Done();
}

std::shared_ptr<Mesh> MakeSphere(int segments, int rings) {
  Builder b("Sphere");
  for (int r = 0; r <= rings; ++r) {
    float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
    for (int s = 0; s <= segments; ++s) {
      float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      // On a sphere the normal is also the direction of the position, so one vector serves both,
      // scaled to radius 0.5.
      b.Vertex(n * 0.5f, n, Vec2(static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings));
    }
  }
  GridFaces(b, rings, segments);
  return b.Done();
}

std::shared_ptr<Mesh> MakeCylinder(int segments) {
  Builder b("Cylinder");
  for (int i = 0; i <= segments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Vec3 n = OnCircle(a, 1.0f, 0.0f);
    float u = static_cast<float>(i) / segments;
    uint32_t lo = b.Vertex(OnCircle(a, 0.5f, -1.0f), n, {u, 0});
    uint32_t hi = b.Vertex(OnCircle(a, 0.5f, 1.0f), n, {u, 1});
    // Each pass adds a low and a high vertex, so minus 2 reaches the previous pair. The first pass
    // has no pair to join.
    if (i > 0) b.QuadFace(lo - 2, lo, hi, hi - 2);
  }
  // The caps bring their own rim vertices: the side's normals point outwards, while a flat cap
  // needs them straight up or down.
  Cap(b, segments, 0.5f, 1.0f, 1.0f);
  Cap(b, segments, 0.5f, -1.0f, -1.0f);
  return b.Done();
}

std::shared_ptr<Mesh> MakeCone(int segments) {
  Builder b("Cone");
  // Side normals lean up by the slope (radius 0.5 over height 1).
  const float slope = 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    float am = 0.5f * (a0 + a1);
    Vec3 n0 = OnCircle(a0, 1.0f, slope), n1 = OnCircle(a1, 1.0f, slope), nm = OnCircle(am, 1.0f, slope);
    uint32_t p0 = b.Vertex(OnCircle(a0, 0.5f, -0.5f), n0, {static_cast<float>(i) / segments, 0});
    uint32_t p1 = b.Vertex(OnCircle(a1, 0.5f, -0.5f), n1, {static_cast<float>(i + 1) / segments, 0});
    // Each side has its own tip vertex, with the normal of its middle angle, because no single
    // normal would suit all sides at the point.
    uint32_t tip = b.Vertex(Vec3(0.0f, 0.5f, 0.0f), nm, {(static_cast<float>(i) + 0.5f) / segments, 1});
    b.Triangle(p0, p1, tip);
  }
  Cap(b, segments, 0.5f, -0.5f, -1.0f);
  return b.Done();
}

std::shared_ptr<Mesh> MakeCapsule(int segments, int capRings) {
  Builder b("Capsule");
  // Rings from the top pole down: the upper hemisphere centred at y = 0.5, the lower at -0.5.
  const int rows = capRings * 2 + 1;
  // With capRings 4, rows is 9: rings 0 to 4 form the upper half and 5 to 9 the lower. Rings 4 and
  // 5 both have phi at 90 degrees but sit at y = 0.5 and -0.5, so the faces between them become
  // the straight side.
  for (int r = 0; r <= rows; ++r) {
    float phi;
    float centreY;
    if (r <= capRings) {
      phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
      centreY = 0.5f;
    } else {
      phi = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r - capRings - 1) / static_cast<float>(capRings);
      centreY = -0.5f;
    }
    for (int s = 0; s <= segments; ++s) {
      float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      Vec3 p = n * 0.5f + Vec3(0.0f, centreY, 0.0f);
      b.Vertex(p, n, Vec2(static_cast<float>(s) / segments, (p.y + 1.0f) * 0.5f));
    }
  }
  GridFaces(b, rows, segments);
  return b.Done();
}

std::shared_ptr<Mesh> MakeDisc(int segments) {
  Builder b("Disc");
  Cap(b, segments, 0.5f, 0.0f, 1.0f);
  return b.Done();
}

std::shared_ptr<Mesh> MakeRing(float innerRadius, int segments) {
  Builder b("Ring");
  const Vec3 up(0.0f, 1.0f, 0.0f);
  // The uvs are those of a full disc of radius 0.5, so the ring shows the matching part of a disc
  // texture. An innerRadius of 0.25 gives ratio 0.5 and puts the inner edge 0.25 from the uv
  // centre.
  float ratio = innerRadius / 0.5f;
  for (int i = 0; i <= segments; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    Vec2 dir(std::cos(a), std::sin(a));
    uint32_t in = b.Vertex(OnCircle(a, innerRadius, 0.0f), up, Vec2(0.5f) + dir * 0.5f * ratio);
    uint32_t out = b.Vertex(OnCircle(a, 0.5f, 0.0f), up, Vec2(0.5f) + dir * 0.5f);
    if (i > 0) b.QuadFace(in - 2, out - 2, out, in);
  }
  return b.Done();
}

const std::shared_ptr<Mesh>& Get(PrimitiveType type) {
  // The enum value is used as the index, so this order must follow PrimitiveType. The first call
  // builds all eight, whichever type it asks for.
  static const std::array<std::shared_ptr<Mesh>, 8> meshes = {
      MakeQuad(), MakeBox(), MakeSphere(), MakeCylinder(), MakeCone(), MakeCapsule(), MakeDisc(), MakeRing(),
  };
  return meshes[static_cast<size_t>(type)];
}

}  // namespace eng::Primitives
