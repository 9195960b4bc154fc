// RefRemap: the step of copying a live object that points the copy's Refs into the copy.
//
// While a RefRemap is active, every Ref written (constructed from a target or assigned) inside
// an open Window is noted, and every Ref destroyed is forgotten again. Windows are opened only
// around the copy constructors of the copied parts (transforms and components), so what is
// noted is exactly what those copies wrote and what is still alive when Apply runs: Refs inside
// the copied components, their containers, optionals, nested structs and captured functions,
// wherever the storage lies. Temporaries, and the old buffers of a container that grew, are gone
// by then and were forgotten. Apply redirects each noted Ref that targets a mapped original to
// its counterpart; Refs to anything else (outside the tree, null, destroyed) stay as they were.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class RefRemap {
 public:
  RefRemap();
  ~RefRemap();
  RefRemap(const RefRemap&) = delete;
  RefRemap& operator=(const RefRemap&) = delete;

  // Notes the Refs written while it is open (around one part's copy constructor).
  class Window {
   public:
    explicit Window(RefRemap& remap) : remap_(remap) { ++remap_.open_; }
    ~Window() { --remap_.open_; }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

   private:
    RefRemap& remap_;
  };

  // `copy` stands for `original` in the copy; null when the original was not copied (a
  // component that cannot be copied): a copied Ref to it then reads null.
  void Map(const Object* original, Object* copy);
  // Redirects the noted Refs; call once, after the whole tree is copied and before it wakes.
  void Apply();

 private:
  friend class RefBase;
  struct Counterpart {
    uint32_t slot;
    uint32_t generation;
    Object* copy;
  };
  // The noted Refs by address: an open-addressing set, so noting, forgetting and walking
  // stay linear in the number of Refs however the copy constructors shuffle them.
  class AddressSet {
   public:
    void Insert(RefBase* ref);
    void Erase(RefBase* ref);
    template <class F>
    void ForEach(F&& f) const {
      for (RefBase* r : table_)
        if (r && r != Tombstone()) f(r);
    }
    void Clear();

   private:
    static RefBase* Tombstone() { return reinterpret_cast<RefBase*>(alignof(RefBase)); }
    size_t Home(const RefBase* ref) const;
    void Grow();
    std::vector<RefBase*> table_;  // size 0 or a power of two
    size_t used_ = 0;              // entries and tombstones
  };
  struct Buffers {
    AddressSet written;
    std::vector<Counterpart> counterparts;
  };

  void Note(RefBase* ref) {
    if (open_ > 0) buffers_.written.Insert(ref);
  }

  // Kept between copies, one per nesting depth, so a copy allocates nothing once warmed up.
  static Buffers& Borrow(size_t depth);

  static size_t depth_;

  RefRemap* outer_;
  Buffers& buffers_;
  int open_ = 0;
};

}  // namespace eng
