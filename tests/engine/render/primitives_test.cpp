// Generated primitives: every triangle faces outwards (its winding agrees with its normals, which
// the backend's culling relies on), and each has the size it promises.
#include <gtest/gtest.h>

#include "engine/render/primitives.h"

namespace {

using eng::PrimitiveType;
using eng::Vec3;

// Checks generated meshes from their raw vertex and index data. A table pairs each shape with its
// expected bounding size, and one pass tests size, unit normals and winding against the stored
// normals. A second pass over the solid shapes tests winding against the centre instead, which
// also catches a mesh whose normals and winding are both reversed.
struct Case {
  PrimitiveType type;
  const char* name;
  // Full extent on each axis; the zero shows which way a flat shape lies: Quad in the XY plane,
  // Disc and Ring in XZ.
  Vec3 size;
};

TEST(Primitives, FaceOutwardsAndHaveTheirStandardSizes) {
  const Case cases[] = {
      {PrimitiveType::Quad, "Quad", {1, 1, 0}},         {PrimitiveType::Box, "Box", {1, 1, 1}},
      {PrimitiveType::Sphere, "Sphere", {1, 1, 1}},     {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}},
      {PrimitiveType::Cone, "Cone", {1, 1, 1}},         {PrimitiveType::Capsule, "Capsule", {1, 2, 1}},
      {PrimitiveType::Disc, "Disc", {1, 0, 1}},         {PrimitiveType::Ring, "Ring", {1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& mesh = eng::Primitives::Get(c.type);
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    Vec3 size = mesh->bounds.size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    int inward = 0;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      const auto& a = mesh->vertices[mesh->indices[i]];
      const auto& b = mesh->vertices[mesh->indices[i + 1]];
      const auto& d = mesh->vertices[mesh->indices[i + 2]];
      Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      // Only the sign matters, so neither vector is normalised. Corners (0,0,0), (1,0,0), (0,1,0)
      // give a face of (0,0,1), which agrees with normals along +z. A triangle without area gives
      // zero and counts as inward too.
      if (glm::dot(face, a.normal + b.normal + d.normal) <= 0.0f) ++inward;
      EXPECT_LE(std::fabs(glm::length(a.normal) - 1.0f), 1e-4f);
    }
    EXPECT_EQ(inward, 0);
  }
  // Closed solids: the centre is inside, so every face's plane has it behind.
  for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule, PrimitiveType::Cone}) {
    const auto& mesh = eng::Primitives::Get(t);
    Vec3 centre = mesh->bounds.center;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      const Vec3& a = mesh->vertices[mesh->indices[i]].position;
      Vec3 face = glm::cross(mesh->vertices[mesh->indices[i + 1]].position - a, mesh->vertices[mesh->indices[i + 2]].position - a);
      // Negative means the centre lies behind the face: a top face at y = 0.5 with face vector
      // (0,1,0) and its centre at the origin gives -0.5. This works because these solids are
      // convex.
      ASSERT_LT(glm::dot(face, centre - a), 1e-6f) << mesh->name;
    }
  }
}

}  // namespace
