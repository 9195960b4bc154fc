#include "engine/physics/physics_debug_view.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/physics/internal/physics_world.h"

namespace eng {

using namespace physics_internal;

namespace {

constexpr int kCircleSegments = 20;

const Color kStatic = Color::Hex(0x8FE388);
const Color kDynamic = Color::Hex(0xFFB347);
const Color kAsleep = Color::Hex(0x7F9CF5);
const Color kKinematic = Color::Hex(0xF37FD0);
const Color kTrigger = Color::Hex(0x6FE7F2);

struct LineWriter {
  DrawList& list;
  float widthPixels;
  Color color;

  void Segment(const Vec3& a, const Vec3& b) const {
    Vec3 mid = (a + b) * 0.5f;
    Vec3 view = list.orthographic ? list.cameraForward : Normalize(mid - list.cameraPosition);
    Vec3 side = Normalize(glm::cross(b - a, view));
    // A segment of zero length, or one seen end-on, has no sideways direction to widen it in.
    if (side == Vec3(0.0f)) return;
    float depth = glm::dot(mid - list.cameraPosition, list.cameraForward);
    if (depth <= 0.0f) return;
    // The width is in pixels, converted at the depth of the midpoint: 2 pixels at 100 pixels per
    // unit give 0.01 units to each side.
    Vec3 half = side * (0.5f * widthPixels / list.PixelsPerUnitAt(depth));
    const Vec3 corners[4] = {a - half, b - half, b + half, a + half};
    static const Vec2 uvs[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    list.AddQuad(corners, uvs, color, Color::Clear());
  }

  // A circle (or an arc from `from` radians, `span` long) of radius r in the plane of u and v.
  void Arc(const Vec3& c, const Vec3& u, const Vec3& v, float r, float from = 0.0f, float span = 2.0f * kPi) const {
    // A full circle takes 20 segments and a half circle 10; very short arcs still get two.
    int steps = std::max(2, static_cast<int>(kCircleSegments * span / (2.0f * kPi)));
    Vec3 prev = c + (u * std::cos(from) + v * std::sin(from)) * r;
    for (int i = 1; i <= steps; ++i) {
      float a = from + span * static_cast<float>(i) / static_cast<float>(steps);
      Vec3 p = c + (u * std::cos(a) + v * std::sin(a)) * r;
      Segment(prev, p);
      prev = p;
    }
  }

  void Shape(const WorldShape& s) const {
    const Vec3 ax = s.rotation * Vec3(1, 0, 0), ay = s.rotation * Vec3(0, 1, 0), az = s.rotation * Vec3(0, 0, 1);
    switch (s.type) {
      case ShapeType::Box: {
        Vec3 e[3] = {ax * s.halfExtents.x, ay * s.halfExtents.y, az * s.halfExtents.z};
        // Each half edge d, with the four sign pairs of the other two, gives four parallel edges:
        // 12 in all.
        for (int i = 0; i < 3; ++i) {
          const Vec3& d = e[i];
          const Vec3& p = e[(i + 1) % 3];
          const Vec3& q = e[(i + 2) % 3];
          for (float sp : {-1.0f, 1.0f})
            for (float sq : {-1.0f, 1.0f}) Segment(s.position - d + p * sp + q * sq, s.position + d + p * sp + q * sq);
        }
        break;
      }
      case ShapeType::Sphere:
        Arc(s.position, ax, ay, s.radius);
        Arc(s.position, ay, az, s.radius);
        Arc(s.position, az, ax, s.radius);
        break;
      case ShapeType::Capsule: {
        const Vec3 axes[3] = {ax, ay, az};
        const Vec3 along = axes[s.axis], u = axes[(s.axis + 1) % 3], v = axes[(s.axis + 2) % 3];
        Vec3 top = s.position + along * s.halfSegment, bottom = s.position - along * s.halfSegment;
        Arc(top, u, v, s.radius);
        Arc(bottom, u, v, s.radius);
        for (const Vec3& side : {u, v, -u, -v}) Segment(bottom + side * s.radius, top + side * s.radius);
        // Half circles from u over the pole to -u. The bottom pair uses -along, so that both caps
        // bulge away from the middle.
        Arc(top, u, along, s.radius, 0.0f, kPi);
        Arc(top, v, along, s.radius, 0.0f, kPi);
        Arc(bottom, u, -along, s.radius, 0.0f, kPi);
        Arc(bottom, v, -along, s.radius, 0.0f, kPi);
        break;
      }
    }
  }
};

}  // namespace

Bounds PhysicsDebugView::bounds() const { return Bounds{Vec3(0.0f), Vec3(1e6f)}; }

void PhysicsDebugView::AppendGeometry(DrawList& list, const DrawItem& /*item*/) const {
  const PhysicsWorld& world = PhysicsWorld::Get();
  LineWriter w{list, lineWidthPixels, kStatic};
  for (const ColliderSlot* s : world.colliders()) {
    if (s->pending || !s->collider) continue;
    // The order of the tests matters: a trigger on a moving body shows as a trigger, and a
    // kinematic body is never shown as asleep.
    if (s->collider->isTrigger) w.color = kTrigger;
    else if (!s->body || !s->body->rb) w.color = kStatic;
    else if (s->body->rb->isKinematic()) w.color = kKinematic;
    else if (s->body->rb->IsSleeping()) w.color = kAsleep;
    else w.color = kDynamic;
    w.Shape(world.SlotShape(s));
  }
}

void PhysicsWorld::EnsureDebugView() {
  static Ref<GameObject> view;
  if (view) return;
  GameObject* go = NewGameObject("PhysicsDebugView");
  go->AddComponent<PhysicsDebugView>()->sortingOrder = 32000;
  DontDestroyOnLoad(go);
  view = go;
}

}  // namespace eng
