#include "engine/core/internal/live_registry.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/contract.h"
#include "engine/core/runtime.h"

namespace eng {

namespace live_detail {

int Register(Cast cast) { return Runtime::Get().live_->Register(cast); }
List& ListOf(int key) { return Runtime::Get().live_->ListOf(key); }
void EndWalk(List& list) { Runtime::Get().live_->EndWalk(list); }

}  // namespace live_detail

bool LiveRegistry::Before(const live_detail::Entry& a, const live_detail::Entry& b) {
  return a.owner->sequence_ < b.owner->sequence_;
}

// Creation order, as in the phase lists.
void LiveRegistry::Insert(std::vector<live_detail::Entry>& list, live_detail::Entry e) {
  if (list.empty() || Before(list.back(), e)) {
    list.push_back(e);
    return;
  }
  list.insert(std::upper_bound(list.begin(), list.end(), e, Before), e);
}

int LiveRegistry::Register(live_detail::Cast cast) {
  const int key = static_cast<int>(lists_.size());
  lists_.push_back(std::make_unique<live_detail::List>());
  casts_.push_back(cast);
  // Components that woke before anyone asked for this type join now.
  std::vector<live_detail::Entry>& entries = lists_.back()->entries;
  for (const auto& go : Runtime::Get().objects()) {
    for (size_t i = 0; i < go->componentCount(); ++i) {
      Component* c = go->componentAt(i);
      if (!c || !c->awoken_ || c->tornDown_) continue;
      if (void* as = cast(c)) entries.push_back({c, as});
    }
  }
  std::sort(entries.begin(), entries.end(), Before);
  return key;
}

const LiveRegistry::Membership& LiveRegistry::MembershipOf(Component* c) {
  Membership& m = classes_[std::type_index(typeid(*c))];
  if (m.registeredWhenComputed != casts_.size()) {
    m.keys.clear();
    for (size_t k = 0; k < casts_.size(); ++k)
      if (casts_[k](c)) m.keys.push_back(static_cast<int>(k));
    m.registeredWhenComputed = casts_.size();
  }
  return m;
}

void LiveRegistry::Join(Component* c) {
  if (casts_.empty()) return;
  for (int key : MembershipOf(c).keys) {
    live_detail::List& list = ListOf(key);
    live_detail::Entry e{c, casts_[static_cast<size_t>(key)](c)};
    Insert(list.walking > 0 ? list.joining : list.entries, e);
  }
}

void LiveRegistry::EndWalk(live_detail::List& list) {
  if (--list.walking > 0 || list.joining.empty()) return;
  for (const live_detail::Entry& e : list.joining) Insert(list.entries, e);
  list.joining.clear();
}

void LiveRegistry::Compact() {
  for (auto& list : lists_) {
    ENG_ASSERT(list->walking == 0, "live registry compacted during a walk");
    auto gone = [](const live_detail::Entry& e) { return e.owner->tornDown_; };
    std::erase_if(list->entries, gone);
    std::erase_if(list->joining, gone);
  }
}

void LiveRegistry::Clear() {
  for (auto& list : lists_) {
    list->entries.clear();
    list->joining.clear();
  }
}

}  // namespace eng
