// Base of every engine object that can be referenced across frames (game objects, components).
// Each object owns a slot in a registry; Ref<T> holds (slot, generation) and reads null once
// the object has been destroyed, even while its storage is still alive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Object {
 public:
  Object();
  Object(const Object& other);  // a copy is a new object with its own identity
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::string name;

  // Unique for the life of the process; never reused.
  uint64_t GetInstanceID() const { return instanceId_; }
  // False from the destruction step on (what a Ref sees).
  bool IsAlive() const;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 protected:
  // Called at the destruction step: from now on every Ref to this object reads null.
  void InvalidateRefs();

 private:
  void Register();
  uint64_t instanceId_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// The table behind Ref<T>. Slots are reused; generations are not.
class ObjectRegistry {
 public:
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  static size_t LiveCount() { return slots_.size() - freeSlots_.size() - 1; }

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  static std::vector<Slot> slots_;
  static std::vector<uint32_t> freeSlots_;
};

}  // namespace eng
