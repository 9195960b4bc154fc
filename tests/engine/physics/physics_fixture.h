// Small builders for physics tests: static boxes, bodies, triggers, and a probe that records the
// callbacks it receives.
#pragma once

#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

// Records every physics callback as "<kind> <other object>" and the frame time seen inside.
struct Probe : eng::Component {
  // Kept in arrival order, so tests can look at the front or back entry as the first or latest
  // callback.
  std::vector<std::string> log;
  // Overwritten by each callback; -1 means none has arrived yet.
  float deltaSeen = -1.0f;
  void Note(const char* kind, eng::Collider* other) {
    // A callback without a collider is logged with "?" so that it still counts.
    log.push_back(std::string(kind) + " " + (other ? other->gameObject()->name : "?"));
    deltaSeen = eng::Time::deltaTime;
  }
  void OnTriggerEnter(eng::Collider* o) override { Note("TriggerEnter", o); }
  void OnTriggerStay(eng::Collider* o) override { Note("TriggerStay", o); }
  void OnTriggerExit(eng::Collider* o) override { Note("TriggerExit", o); }
  void OnCollisionEnter(const eng::Collision& c) override { Note("CollisionEnter", c.collider); }
  void OnCollisionStay(const eng::Collision& c) override { Note("CollisionStay", c.collider); }
  void OnCollisionExit(const eng::Collision& c) override { Note("CollisionExit", c.collider); }
  int Count(const std::string& kind) const {
    int n = 0;
    // rfind from position 0 matches only at the start of the entry, and the added space makes the
    // kind match as a whole word: "TriggerEnter" counts "TriggerEnter Pad" but would not count a
    // longer kind that begins the same way.
    for (const auto& l : log) n += l.rfind(kind + " ", 0) == 0 ? 1 : 0;
    return n;
  }
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  // Adds no Rigidbody, so the box is static unless the test adds one. The size is the full edge
  // length: size 2 at the origin reaches from -1 to 1.
  static eng::GameObject* Box(const std::string& name, const eng::Vec3& at, const eng::Vec3& size, bool trigger = false) {
    eng::GameObject* go = eng::NewGameObject(name);
    go->transform()->localPosition = at;
    auto* c = go->AddComponent<eng::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return go;
  }
  // The Rigidbody makes this a moving object; pass gravity as false to keep it floating where it
  // was placed.
  static eng::GameObject* Ball(const std::string& name, const eng::Vec3& at, float radius = 0.5f, bool gravity = true) {
    eng::GameObject* go = eng::NewGameObject(name);
    go->transform()->localPosition = at;
    go->AddComponent<eng::SphereCollider>()->radius = radius;
    go->AddComponent<eng::Rigidbody>()->SetUseGravity(gravity);
    return go;
  }
  static eng::Rigidbody* Body(eng::GameObject* go) { return go->GetComponent<eng::Rigidbody>(); }
  static eng::Collider* Col(eng::GameObject* go) { return go->GetComponent<eng::Collider>(); }
  // One physics step per frame.
  static void Steps(int n) { Step(n, 0.02); }
};

}  // namespace physics_test
