// Generated primitive meshes, made once and shared. Sizes follow the usual engine conventions:
// quad 1 x 1 in the xy plane facing -z; box 1 x 1 x 1; sphere of diameter 1; cylinder and
// capsule of radius 0.5 and height 2; cone of radius 0.5 and height 1 (base at y = -0.5);
// disc of radius 0.5 and ring of outer radius 0.5, both flat in the xz plane facing +y.
#pragma once

#include <memory>

#include "engine/render/mesh.h"

namespace eng {

enum class PrimitiveType { Quad, Box, Sphere, Cylinder, Cone, Capsule, Disc, Ring };

namespace Primitives {
// The shared mesh of a primitive (do not edit it; copy it first).
const std::shared_ptr<Mesh>& Get(PrimitiveType type);

std::shared_ptr<Mesh> MakeQuad();
std::shared_ptr<Mesh> MakeBox();
std::shared_ptr<Mesh> MakeSphere(int segments = 32, int rings = 20);
std::shared_ptr<Mesh> MakeCylinder(int segments = 32);
std::shared_ptr<Mesh> MakeCone(int segments = 32);
std::shared_ptr<Mesh> MakeCapsule(int segments = 32, int capRings = 8);
std::shared_ptr<Mesh> MakeDisc(int segments = 48);
// innerRadius < 0.5: the hole of the ring.
std::shared_ptr<Mesh> MakeRing(float innerRadius = 0.35f, int segments = 64);
}  // namespace Primitives

}  // namespace eng
