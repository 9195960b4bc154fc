#include "engine/core/internal/ref_remap.h"

#include <algorithm>
#include <deque>
#include <typeinfo>

namespace eng {

size_t RefRemap::depth_ = 0;

RefRemap::Buffers& RefRemap::Borrow(size_t depth) {
  static std::deque<Buffers> pool;  // a deque: an inner copy's buffers never move an outer one's
  while (pool.size() <= depth) pool.emplace_back();
  return pool[depth];
}

RefRemap::RefRemap() : outer_(RefBase::copying_), buffers_(Borrow(depth_++)) { RefBase::copying_ = this; }

RefRemap::~RefRemap() {
  buffers_.written.Clear();
  buffers_.counterparts.clear();
  RefBase::copying_ = outer_;
  --depth_;
}

void RefRemap::Map(const Object* original, Object* copy) {
  // A counterpart of another kind (a derived transform copied as a plain one) would break the
  // Ref's type: such Refs read null in the copy instead.
  if (copy && typeid(*copy) != typeid(*original)) copy = nullptr;
  buffers_.counterparts.push_back(Counterpart{original->slot(), original->generation(), copy});
}

void RefRemap::Apply() {
  auto& pairs = buffers_.counterparts;
  std::sort(pairs.begin(), pairs.end(), [](const Counterpart& a, const Counterpart& b) { return a.slot < b.slot; });
  buffers_.written.ForEach([&pairs](RefBase* ref) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), ref->slot_,
                               [](const Counterpart& c, uint32_t slot) { return c.slot < slot; });
    // Slots are unique among live objects; the generation tells a destroyed target from a live one.
    if (it == pairs.end() || it->slot != ref->slot_ || it->generation != ref->generation_) return;
    if (it->copy) {
      ref->slot_ = it->copy->slot();
      ref->generation_ = it->copy->generation();
    } else {
      ref->Reset();
    }
  });
  buffers_.written.Clear();
}

// ---- the noted addresses ---------------------------------------------------------------

size_t RefRemap::AddressSet::Home(const RefBase* ref) const {
  // Refs are at least 4-byte aligned and often packed together: mix the address first.
  uint64_t h = reinterpret_cast<uintptr_t>(ref) >> 2;
  h *= 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 32) & (table_.size() - 1);
}

void RefRemap::AddressSet::Insert(RefBase* ref) {
  if ((used_ + 1) * 2 > table_.size()) Grow();
  const size_t mask = table_.size() - 1;
  size_t reuse = table_.size();
  for (size_t i = Home(ref);; i = (i + 1) & mask) {
    RefBase* at = table_[i];
    if (at == ref) return;
    if (at == Tombstone()) {
      if (reuse == table_.size()) reuse = i;
    } else if (!at) {
      if (reuse != table_.size()) {
        table_[reuse] = ref;  // a tombstone becomes an entry: used_ unchanged
      } else {
        table_[i] = ref;
        ++used_;
      }
      return;
    }
  }
}

void RefRemap::AddressSet::Erase(RefBase* ref) {
  if (table_.empty()) return;
  const size_t mask = table_.size() - 1;
  for (size_t i = Home(ref);; i = (i + 1) & mask) {
    RefBase* at = table_[i];
    if (!at) return;
    if (at == ref) {
      table_[i] = Tombstone();
      return;
    }
  }
}

void RefRemap::AddressSet::Grow() {
  std::vector<RefBase*> old;
  old.swap(table_);
  size_t live = 0;
  for (RefBase* r : old) live += r && r != Tombstone();
  size_t size = 64;
  while (size < (live + 1) * 4) size *= 2;
  table_.assign(size, nullptr);
  used_ = 0;
  for (RefBase* r : old)
    if (r && r != Tombstone()) Insert(r);
}

void RefRemap::AddressSet::Clear() {
  if (used_ == 0) return;
  // A rare huge copy must not make every later one wipe its table.
  if (table_.size() > 4096) {
    std::vector<RefBase*>().swap(table_);
  } else {
    std::fill(table_.begin(), table_.end(), nullptr);
  }
  used_ = 0;
}

// ---- the hooks in RefBase ----------------------------------------------------------------

void RefBase::Note(RefBase* ref) { copying_->Note(ref); }

void RefBase::Gone(RefBase* ref) {
  // A Ref noted by an enclosing copy may die inside a nested one.
  for (RefRemap* r = copying_; r; r = r->outer_) r->buffers_.written.Erase(ref);
}

}  // namespace eng
