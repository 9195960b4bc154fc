/*
 * Animates objects and values over time from a pool of reusable records. The Tween functions
 * create a record through TweenSystem and return a TweenHandle, whose setters write into that
 * record. AfterRoutines walks the step list, and Step takes each tween through its delay, start
 * value, onStart, apply, onUpdate and completion. A tween is named by slot and id together, and
 * clearing the id is what ends it, so old handles and list entries simply stop resolving.
 * Callbacks may create or cancel tweens, so Step looks its own up again after onStart and
 * onUpdate.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <vector>

#include "engine/core/contract.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace eng {

namespace {

// Selects what ReadStart reads and Apply writes. Value and Call write nothing themselves: the
// first works through onUpdate, the second through onComplete.
enum class Kind : uint8_t { Value, Move, MoveLocal, MoveLocalX, MoveLocalY, MoveLocalZ, Scale, ScaleY, RotateLocal, Property, Call };

struct TweenData {
  uint64_t id = 0;  // 0: free slot
  Kind kind = Kind::Value;
  Ease ease = Ease::Linear;
  bool started = false;
  bool ignoreTimeScale = false;
  bool fromSet = false;
  Ref<GameObject> owner;
  Ref<Component> target;
  // The owner's list of tweens, in creation order (slot numbers; 0 ends the list).
  uint32_t ownerSlot = 0, ownerGeneration = 0;
  uint32_t prevOwned = 0, nextOwned = 0;
  float delay = 0.0f;
  float time = kDefaultTweenTime;
  float elapsed = 0.0f;
  uint64_t createdFrame = 0;
  // Single-axis kinds use only their own component; Value and Property keep their float in x.
  Vec3 from{0.0f}, to{0.0f};
  Tween::FloatGetter get = nullptr;
  Tween::FloatSetter set = nullptr;
  InlineFunction<void()> onStart, onComplete;
  InlineFunction<void(float)> onUpdate;
};

// One place in the step order. The id is kept with the slot because a killed tween's slot can be
// reused while its old entry is still listed.
struct Entry {
  uint32_t slot;
  uint64_t id;
};

// An id carries its slot in the low bits, so cancelling by id finds the tween at once.
constexpr int kSlotBits = 24;
// Equals 16777215, which Init also uses as the upper limit for the number of slots.
constexpr uint64_t kSlotMask = (uint64_t{1} << kSlotBits) - 1;

// The tweens of one owner, found by the owner's registry slot (generation tells owners apart).
struct OwnedList {
  uint32_t generation = 0;
  uint32_t head = 0, tail = 0;
  uint32_t count = 0;
};

// Owns the tweens and steps them. slots_ holds the records, free_ the unused slot numbers, active_
// the step order and owned_ a linked list per owner. live_ counts the slots with a nonzero id, so
// Create and Kill must change it together with the id.
class TweenSystem final : public EngineSystem {
 public:
  TweenSystem() {
    slots_.resize(1);  // slot 0 unused so that a default handle never matches
    Runtime::Get().AddSystem(this);
  }

  void Init(int capacity) {
    // One extra slot makes up for the unused slot 0: Init(100) asks for 101 slots and Capacity
    // then reports 100.
    size_t want = std::min(static_cast<size_t>(std::max(capacity, 1)) + 1, static_cast<size_t>(kSlotMask));
    // The pool never shrinks, so running tweens keep their slot numbers.
    if (slots_.size() >= want) return;
    size_t old = slots_.size();
    slots_.resize(want);
    // Pushed from high to low so that the lowest slot is taken first: growing from 1 to 4 slots
    // pushes 3, 2, 1 and the next Create pops 1.
    for (size_t i = want; i-- > old;) free_.push_back(static_cast<uint32_t>(i));
    active_.reserve(want);
    completions_.reserve(64);
  }

  TweenData* Resolve(uint32_t slot, uint64_t id) {
    // Free slots hold id 0, so without the zero test an empty handle would match one.
    if (slot >= slots_.size() || slots_[slot].id != id || id == 0) return nullptr;
    return &slots_[slot];
  }
  TweenData* Resolve(uint64_t id) { return Resolve(static_cast<uint32_t>(id & kSlotMask), id); }

  TweenHandle Create(Kind kind, GameObject* owner, float time) {
    if (slots_.size() <= 1) Init(10000);
    if (free_.empty()) {
      Log::Warning("Tween capacity exceeded; growing the pool");
      // Growing resizes slots_ and can move the records, so a TweenData pointer or reference must
      // not be kept across a Create. From 10001 slots this asks for 20002 tweens, giving 20003
      // slots.
      Init(static_cast<int>(slots_.size() * 2));
      if (free_.empty()) {
        Log::Error("Tween pool is full; the tween is not created");
        return {};
      }
    }
    uint32_t slot = free_.back();
    free_.pop_back();
    TweenData& t = slots_[slot];
    // Clears whatever the slot's previous tween left behind, including its settings and list
    // links.
    t = TweenData();
    // The serial makes each use of a slot distinct: serial 3 in slot 5 gives 3 * 16777216 + 5 =
    // 50331653, and a later tween in slot 5 gets a different id.
    t.id = (++serial_ << kSlotBits) | slot;
    t.kind = kind;
    t.owner = owner;
    t.time = time;
    t.createdFrame = Time::frameCount;
    if (owner) Link(t, slot, owner);
    active_.push_back(Entry{slot, t.id});
    ++live_;
    return TweenHandle(slot, t.id);
  }

  OwnedList* ListOf(uint32_t ownerSlot, uint32_t generation) {
    if (ownerSlot >= owned_.size() || owned_[ownerSlot].generation != generation) return nullptr;
    return &owned_[ownerSlot];
  }

  void Link(TweenData& t, uint32_t slot, const GameObject* owner) {
    t.ownerSlot = owner->slot();
    t.ownerGeneration = owner->generation();
    // Grows to at least double, so owners with rising slot numbers do not force a resize each
    // time. With 8 lists, slot 8 gives 16 and slot 40 gives 41.
    if (t.ownerSlot >= owned_.size()) owned_.resize(std::max<size_t>(t.ownerSlot + 1, owned_.size() * 2));
    OwnedList& list = owned_[t.ownerSlot];
    // A slot last used by an object that is gone: its old tweens die unlinked at the next step.
    if (list.generation != t.ownerGeneration) list = OwnedList{t.ownerGeneration, 0, 0, 0};
    // Appending at the tail is what keeps the list in creation order, which Cancel relies on when
    // it runs completions.
    t.prevOwned = list.tail;
    t.nextOwned = 0;
    if (list.tail) slots_[list.tail].nextOwned = slot;
    else list.head = slot;
    list.tail = slot;
    ++list.count;
  }

  void Unlink(TweenData& t) {
    OwnedList* list = ListOf(t.ownerSlot, t.ownerGeneration);
    if (!list) return;  // its list was handed to a newer owner of the slot; leave that one alone
    ENG_ASSERT(list->count > 0, "a linked tween's owner list is empty");
    // A missing neighbour means the tween was at that end of the list, so the head or tail moves
    // instead.
    if (t.prevOwned) slots_[t.prevOwned].nextOwned = t.nextOwned;
    else list->head = t.nextOwned;
    if (t.nextOwned) slots_[t.nextOwned].prevOwned = t.prevOwned;
    else list->tail = t.prevOwned;
    --list->count;
  }

  void Kill(TweenData& t, uint32_t slot) {
    // Must come before ownerSlot is cleared below, since Unlink finds the list through it.
    if (t.ownerSlot) Unlink(t);
    t.id = 0;
    t.ownerSlot = 0;
    // Dropping the callbacks now frees what they captured, rather than holding it until the slot
    // is used again.
    t.onStart.Reset();
    t.onUpdate.Reset();
    t.onComplete.Reset();
    t.owner.Reset();
    t.target.Reset();
    free_.push_back(slot);
    --live_;
    // The entry in active_ is left in place, and this flag asks the end of the step to sweep it
    // out.
    dirty_ = true;
  }

  // Walks the entries present when the step began. Callbacks may create tweens (appended; a new
  // tween first advances next frame), cancel or finish any (the entry stays, reading as dead,
  // until Compact, which never runs while a step is in progress).
  void AfterRoutines() override {
    stepping_++;
    // Fixed before the loop, so tweens appended by callbacks are not visited in this pass.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
      // Copied, not referenced, because a callback that creates a tween can reallocate active_.
      Entry e = active_[i];
      TweenData* t = Resolve(e.slot, e.id);
      if (!t) continue;
      // Covers tweens made earlier in the same frame, before this step began; the fixed count
      // alone would let those advance.
      if (t->createdFrame >= Time::frameCount) continue;
      if (OwnerGone(*t)) {  // the owner was destroyed: drop silently
        Kill(*t, e.slot);
        continue;
      }
      Step(*t, e);
    }
    stepping_--;
    if (dirty_ && stepping_ == 0) Compact();
  }

  // From the Destroy call on, an owner's tweens are dead: no callback of theirs may run.
  static bool OwnerGone(const TweenData& t) {
    // Apply uses the owner without a null check, so this test has to pass before each call to it.
    GameObject* go = t.owner.Get();
    return !go || go->IsMarkedForDestroy();
  }

  // Re-reads the tween after a callback, which may have cancelled it or destroyed its owner.
  TweenData* StillRunning(Entry e) {
    // If a callback cancelled this tween and a new one took the slot, the id differs and the
    // lookup fails, so the newcomer is not touched.
    TweenData* t = Resolve(e.slot, e.id);
    if (t && OwnerGone(*t)) {
      Kill(*t, e.slot);
      return nullptr;
    }
    return t;
  }

  void Step(TweenData& tw, Entry e) {
    float dt = tw.ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    TweenData* t = &tw;
    if (!t->started) {
      // The delay counts down on the same clock as the tween, so ignoring the time scale covers
      // both.
      t->delay -= dt;
      if (t->delay > 0.0f) return;
      // With 0.1 s of delay left and a 0.25 s frame, delay becomes -0.15 and the tween starts 0.15
      // s in. With no delay the whole frame counts.
      dt = -t->delay;  // the part of this frame after the delay ran out
      t->delay = 0.0f;
      t->started = true;
      // Read before onStart, so a change onStart makes to the object does not alter the start
      // value.
      ReadStart(*t);
      if (t->onStart) {
        t->onStart();
        t = StillRunning(e);
        if (!t) return;
      }
      // A delayed call has nothing to animate: it ends as soon as its delay has run out, without
      // reaching onUpdate.
      if (t->kind == Kind::Call) {
        Finish(*t, e);
        return;
      }
    }
    t->elapsed += dt;
    // Testing time first finishes a zero-length tween at once and keeps the division below from
    // dividing by zero.
    bool done = t->time <= 0.0f || t->elapsed >= t->time;
    float ratio = done ? 1.0f : t->elapsed / t->time;
    float eased = done ? 1.0f : Evaluate(t->ease, ratio);
    Apply(*t, eased, done);
    t = StillRunning(e);
    if (!t) return;
    if (t->onUpdate) {
      // Halfway through a linear tween from 10 to 20, a Value tween passes 15 while the other
      // kinds pass 0.5. The last call passes the target itself, free of rounding.
      float arg = t->kind == Kind::Value ? (done ? t->to.x : LerpUnclamped(t->from.x, t->to.x, eased)) : eased;
      t->onUpdate(arg);
      t = StillRunning(e);
      if (!t) return;
    }
    if (done) Finish(*t, e);
  }

  void Finish(TweenData& t, Entry e) {
    // Moved out because Kill resets it. Killing first means the completion sees this tween as
    // ended and may start another, even in the same slot.
    InlineFunction<void()> complete = std::move(t.onComplete);
    Kill(t, e.slot);
    if (complete) complete();
  }

  void ReadStart(TweenData& t) {
    // A start given through setFrom wins over the object's current state.
    if (t.fromSet) return;
    GameObject* go = t.owner.Get();
    Transform* tr = go ? go->transform() : nullptr;
    switch (t.kind) {
      case Kind::Move: t.from = tr->position(); break;
      case Kind::MoveLocal:
      case Kind::MoveLocalX:
      case Kind::MoveLocalY:
      case Kind::MoveLocalZ: t.from = tr->localPosition; break;
      case Kind::Scale:
      case Kind::ScaleY: t.from = tr->localScale; break;
      case Kind::RotateLocal: t.from = tr->localEulerAngles(); break;
      case Kind::Property:
        if (Component* c = t.target.Get()) t.from.x = t.get(c);
        break;
      case Kind::Value:
      case Kind::Call: break;
    }
  }

  // Returns the target itself at the end, since a + (b - a) can miss b by a rounding error.
  static float Mix(float a, float b, float eased, bool done) { return done ? b : a + (b - a) * eased; }
  static Vec3 Mix(const Vec3& a, const Vec3& b, float eased, bool done) { return done ? b : a + (b - a) * eased; }

  void Apply(TweenData& t, float eased, bool done) {
    GameObject* go = t.owner.Get();
    Transform* tr = go->transform();
    switch (t.kind) {
      case Kind::Move: tr->SetPosition(Mix(t.from, t.to, eased, done)); break;
      case Kind::MoveLocal: tr->localPosition = Mix(t.from, t.to, eased, done); break;
      // Writes one axis only, so separate tweens can drive x, y and z of the same object at the
      // same time.
      case Kind::MoveLocalX: tr->localPosition.x = Mix(t.from.x, t.to.x, eased, done); break;
      case Kind::MoveLocalY: tr->localPosition.y = Mix(t.from.y, t.to.y, eased, done); break;
      case Kind::MoveLocalZ: tr->localPosition.z = Mix(t.from.z, t.to.z, eased, done); break;
      case Kind::Scale: tr->localScale = Mix(t.from, t.to, eased, done); break;
      case Kind::ScaleY: tr->localScale.y = Mix(t.from.y, t.to.y, eased, done); break;
      case Kind::RotateLocal: {
        Vec3 e;
        // Adds the signed shorter turn to the start angle: from 350 to 10 the turn is +20, so the
        // tween heads for 370 instead of going back through 180.
        for (int i = 0; i < 3; ++i) e[i] = t.from[i] + DeltaAngle(t.from[i], t.to[i]) * eased;
        tr->SetLocalEulerAngles(done ? Vec3(t.from[0] + DeltaAngle(t.from[0], t.to[0]),
                                             t.from[1] + DeltaAngle(t.from[1], t.to[1]),
                                             t.from[2] + DeltaAngle(t.from[2], t.to[2]))
                                      : e);
        break;
      }
      case Kind::Property:
        // If the component is gone the write is skipped, but the tween still runs on to its
        // completion, since its life follows the owner.
        if (Component* c = t.target.Get()) t.set(c, Mix(t.from.x, t.to.x, eased, done));
        break;
      case Kind::Value:
      case Kind::Call: break;
    }
  }

  void Cancel(GameObject* owner, bool runCompletion) {
    OwnedList* list = ListOf(owner->slot(), owner->generation());
    if (!list || list->count == 0) return;
    // A destroyed owner's completions are dropped like the rest of its callbacks.
    runCompletion = runCompletion && !owner->IsMarkedForDestroy();
    std::vector<InlineFunction<void()>>& completions = completions_;
    // A completion can call Cancel again while this call is still working through the shared
    // buffer, so each call remembers where its own part begins.
    size_t base = completions.size();
    for (uint32_t slot = list->head; slot;) {
      TweenData& t = slots_[slot];
      // Read before Kill, which gives the slot back.
      uint32_t next = t.nextOwned;
      // Taken before Kill resets it.
      if (runCompletion && t.onComplete) completions.push_back(std::move(t.onComplete));
      Kill(t, slot);
      slot = next;
    }
    // Run after the sweep so completions may start new tweens on the same owner; nested
    // cancels append above `base`, so each call runs only its own.
    for (size_t i = base; i < completions.size(); ++i) {
      // Moved to a local before the call, because a nested Cancel can grow completions_ and
      // relocate its elements.
      InlineFunction<void()> fn = std::move(completions[i]);
      fn();
    }
    completions.resize(base);
    CompactIfSparse();
  }

  void CancelId(uint64_t id) {
    if (TweenData* t = Resolve(id)) Kill(*t, static_cast<uint32_t>(id & kSlotMask));
    CompactIfSparse();
  }

  bool IsTweening(const GameObject* owner) {
    OwnedList* list = ListOf(owner->slot(), owner->generation());
    return list && list->count > 0;
  }

  size_t ActiveCount() const { return live_; }
  size_t Capacity() const { return slots_.size() - 1; }

  // The step list keeps killed entries until the next step; outside it, it is compacted only
  // once most of it is dead, so a burst of cancels costs no more than one pass.
  void CompactIfSparse() {
    // With 100 entries, 49 live tweens trigger a pass and 50 do not. It must not run during a
    // step, whose loop indexes active_.
    if (stepping_ == 0 && active_.size() > 64 && active_.size() > 2 * live_) Compact();
  }

  void Compact() {
    dirty_ = false;
    // erase_if keeps the order of the remaining entries, so tweens go on stepping in creation
    // order.
    std::erase_if(active_, [this](const Entry& e) { return !Resolve(e.slot, e.id); });
  }

  void OnWorldReset() override {
    // Slots go back to free_ and the pool keeps its size. serial_ is not restarted, so handles
    // from before the reset cannot match later tweens.
    for (const Entry& e : active_)
      if (TweenData* t = Resolve(e.slot, e.id)) Kill(*t, e.slot);
    active_.clear();
    owned_.assign(owned_.size(), OwnedList{});
    live_ = 0;
    dirty_ = false;
  }

  std::vector<TweenData> slots_;
  std::vector<uint32_t> free_;
  std::vector<Entry> active_;
  std::vector<OwnedList> owned_;
  std::vector<InlineFunction<void()>> completions_;
  uint64_t serial_ = 0;
  size_t live_ = 0;
  int stepping_ = 0;
  bool dirty_ = false;
};

TweenSystem& Sys() {
  // Created on first use and never deleted, so it stays valid for destructors that run at program
  // exit.
  static TweenSystem* s = new TweenSystem();
  return *s;
}

TweenData* Data(uint32_t slot, uint64_t id) { return Sys().Resolve(slot, id); }
TweenData* Data(const TweenHandle& h) { return Sys().Resolve(h.id()); }

}  // namespace

// ---- handle -----------------------------------------------------------------------------

TweenHandle& TweenHandle::setDelay(float s) {
  // Replaces the delay still to run; once the tween has started, Step no longer reads it.
  if (auto* t = Data(slot_, id_)) t->delay = s;
  return *this;
}
TweenHandle& TweenHandle::setEase(Ease e) {
  if (auto* t = Data(slot_, id_)) t->ease = e;
  return *this;
}
TweenHandle& TweenHandle::setTime(float s) {
  // Elapsed time is kept, so changing this midway makes the tween jump: 0.2 s into 0.4 s is half,
  // but only a quarter of 0.8 s.
  if (auto* t = Data(slot_, id_)) t->time = s;
  return *this;
}
TweenHandle& TweenHandle::setIgnoreTimeScale(bool v) {
  if (auto* t = Data(slot_, id_)) t->ignoreTimeScale = v;
  return *this;
}
TweenHandle& TweenHandle::setOnStart(InlineFunction<void()> fn) {
  if (auto* t = Data(slot_, id_)) t->onStart = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::setOnUpdate(InlineFunction<void(float)> fn) {
  if (auto* t = Data(slot_, id_)) t->onUpdate = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::setOnComplete(InlineFunction<void()> fn) {
  if (auto* t = Data(slot_, id_)) t->onComplete = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::setFrom(const Vec3& from) {
  if (auto* t = Data(slot_, id_)) {
    t->from = from;
    // Tells ReadStart to leave this value alone when the delay ends.
    t->fromSet = true;
  }
  return *this;
}
bool TweenHandle::IsActive() const { return Data(slot_, id_) != nullptr; }

// ---- library ----------------------------------------------------------------------------

void Tween::Init(int capacity) { Sys().Init(capacity); }

namespace {
TweenHandle Make(Kind kind, GameObject* target, const Vec3& to, float time) {
  TweenHandle h = Sys().Create(kind, target, time);
  // The handle is empty when the pool is full, so the lookup can fail here.
  if (TweenData* t = Data(h)) t->to = to;
  return h;
}
}  // namespace

TweenHandle Tween::Value(GameObject* owner, float from, float to, float time) {
  TweenHandle h = Make(Kind::Value, owner, Vec3(to, 0.0f, 0.0f), time);
  // A Value tween has no object state to read, so its start must be set up front.
  h.setFrom(Vec3(from, 0.0f, 0.0f));
  return h;
}

TweenHandle Tween::Move(GameObject* g, const Vec3& to, float time) { return Make(Kind::Move, g, to, time); }
TweenHandle Tween::MoveLocal(GameObject* g, const Vec3& to, float time) { return Make(Kind::MoveLocal, g, to, time); }
TweenHandle Tween::MoveLocalX(GameObject* g, float to, float time) { return Make(Kind::MoveLocalX, g, Vec3(to, 0, 0), time); }
TweenHandle Tween::MoveLocalY(GameObject* g, float to, float time) { return Make(Kind::MoveLocalY, g, Vec3(0, to, 0), time); }
TweenHandle Tween::MoveLocalZ(GameObject* g, float to, float time) { return Make(Kind::MoveLocalZ, g, Vec3(0, 0, to), time); }
TweenHandle Tween::Scale(GameObject* g, const Vec3& to, float time) { return Make(Kind::Scale, g, to, time); }
TweenHandle Tween::ScaleY(GameObject* g, float to, float time) { return Make(Kind::ScaleY, g, Vec3(0, to, 0), time); }
TweenHandle Tween::RotateLocal(GameObject* g, const Vec3& to, float time) { return Make(Kind::RotateLocal, g, to, time); }

TweenHandle Tween::Property(GameObject* owner, Component* target, FloatGetter get, FloatSetter set, float to, float time) {
  TweenHandle h = Make(Kind::Property, owner, Vec3(to, 0, 0), time);
  if (TweenData* t = Data(h)) {
    t->target = target;
    t->get = get;
    t->set = set;
  }
  return h;
}

TweenHandle Tween::DelayedCall(GameObject* owner, float delay, InlineFunction<void()> fn) {
  TweenHandle h = Sys().Create(Kind::Call, owner, 0.0f);
  // The function is stored as the completion, so cancelling the owner with runCompletion runs it
  // early, while a plain cancel drops it.
  h.setDelay(delay).setOnComplete(std::move(fn));
  return h;
}

void Tween::Cancel(GameObject* owner, bool runCompletion) {
  if (owner) Sys().Cancel(owner, runCompletion);
}
void Tween::Cancel(uint64_t id) {
  if (id) Sys().CancelId(id);
}
bool Tween::IsTweening(const GameObject* owner) { return owner && Sys().IsTweening(owner); }
size_t Tween::ActiveCount() { return Sys().ActiveCount(); }
size_t Tween::Capacity() { return Sys().Capacity(); }

}  // namespace eng
