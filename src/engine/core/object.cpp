/*
 * Gives each object a registry slot and a generation number, which together tell whether a
 * reference still means the same object. Ending an object's references raises the slot's
 * generation, and so does reuse: a new slot goes from 1 to 2, then to 3 for its next object.
 */
#include "engine/core/object.h"

namespace eng {

// Slot 0 is never used, so a default Ref (slot 0, generation 0) always reads null.
std::vector<ObjectRegistry::Slot> ObjectRegistry::slots_(1);
std::vector<uint32_t> ObjectRegistry::freeSlots_;

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() { Register(); }

Object::Object(const Object& other) : name(other.name) { Register(); }

void Object::Register() {
  instanceId_ = g_nextInstanceId++;
  auto& slots = ObjectRegistry::slots_;
  auto& freeSlots = ObjectRegistry::freeSlots_;
  if (!freeSlots.empty()) {
    slot_ = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  auto& s = slots[slot_];
  s.generation += 1;  // generation 0 means "never valid"
  s.object = this;
  generation_ = s.generation;
}

Object::~Object() {
  auto& s = ObjectRegistry::slots_[slot_];
  // Skipped if InvalidateRefs already raised the generation. The slot is freed only here, so it
  // can't be reused while the object exists.
  if (s.generation == generation_) {
    s.generation += 1;
    s.object = nullptr;
  }
  ObjectRegistry::freeSlots_.push_back(slot_);
}

bool Object::IsAlive() const { return ObjectRegistry::Resolve(slot_, generation_) == this; }

void Object::InvalidateRefs() {
  auto& s = ObjectRegistry::slots_[slot_];
  if (s.generation == generation_) {
    s.generation += 1;
    s.object = nullptr;
  }
}

}  // namespace eng
