#include "engine/tween/tween.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace eng {

namespace {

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
  float delay = 0.0f;
  float time = kDefaultTweenTime;
  float elapsed = 0.0f;
  uint64_t createdFrame = 0;
  Vec3 from{0.0f}, to{0.0f};
  Tween::FloatGetter get = nullptr;
  Tween::FloatSetter set = nullptr;
  InlineFunction<void()> onStart, onComplete;
  InlineFunction<void(float)> onUpdate;
};

struct Entry {
  uint32_t slot;
  uint64_t id;
};

class TweenSystem final : public EngineSystem {
 public:
  TweenSystem() {
    slots_.resize(1);  // slot 0 unused so that a default handle never matches
    Runtime::Get().AddSystem(this);
  }

  void Init(int capacity) {
    size_t want = static_cast<size_t>(std::max(capacity, 1)) + 1;
    if (slots_.size() >= want) return;
    size_t old = slots_.size();
    slots_.resize(want);
    for (size_t i = want; i-- > old;) free_.push_back(static_cast<uint32_t>(i));
    active_.reserve(want);
    completions_.reserve(64);
  }

  TweenData* Resolve(uint32_t slot, uint64_t id) {
    if (slot >= slots_.size() || slots_[slot].id != id || id == 0) return nullptr;
    return &slots_[slot];
  }

  TweenHandle Create(Kind kind, GameObject* owner, float time) {
    if (slots_.size() <= 1) Init(10000);
    if (free_.empty()) {
      Log::Warning("Tween capacity exceeded; growing the pool");
      Init(static_cast<int>(slots_.size() * 2));
    }
    uint32_t slot = free_.back();
    free_.pop_back();
    TweenData& t = slots_[slot];
    t = TweenData();
    t.id = ++lastId_;
    t.kind = kind;
    t.owner = owner;
    t.time = time;
    t.createdFrame = Time::frameCount;
    active_.push_back(Entry{slot, t.id});
    return TweenHandle(slot, t.id);
  }

  void Kill(TweenData& t, uint32_t slot) {
    t.id = 0;
    t.onStart.Reset();
    t.onUpdate.Reset();
    t.onComplete.Reset();
    t.owner.Reset();
    t.target.Reset();
    free_.push_back(slot);
    dirty_ = true;
  }

  void AfterRoutines() override {
    stepping_++;
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry e = active_[i];
      TweenData* t = Resolve(e.slot, e.id);
      if (!t) continue;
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
    GameObject* go = t.owner.Get();
    return !go || go->IsMarkedForDestroy();
  }

  // Re-reads the tween after a callback, which may have cancelled it or destroyed its owner.
  TweenData* StillRunning(Entry e) {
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
      t->delay -= dt;
      if (t->delay > 0.0f) return;
      dt = -t->delay;  // the part of this frame after the delay ran out
      t->delay = 0.0f;
      t->started = true;
      ReadStart(*t);
      if (t->onStart) {
        t->onStart();
        t = StillRunning(e);
        if (!t) return;
      }
      if (t->kind == Kind::Call) {
        Finish(*t, e);
        return;
      }
    }
    t->elapsed += dt;
    bool done = t->time <= 0.0f || t->elapsed >= t->time;
    float ratio = done ? 1.0f : t->elapsed / t->time;
    float eased = done ? 1.0f : Evaluate(t->ease, ratio);
    Apply(*t, eased, done);
    t = StillRunning(e);
    if (!t) return;
    if (t->onUpdate) {
      float arg = t->kind == Kind::Value ? (done ? t->to.x : LerpUnclamped(t->from.x, t->to.x, eased)) : eased;
      t->onUpdate(arg);
      t = StillRunning(e);
      if (!t) return;
    }
    if (done) Finish(*t, e);
  }

  void Finish(TweenData& t, Entry e) {
    InlineFunction<void()> complete = std::move(t.onComplete);
    Kill(t, e.slot);
    if (complete) complete();
  }

  void ReadStart(TweenData& t) {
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

  static float Mix(float a, float b, float eased, bool done) { return done ? b : a + (b - a) * eased; }
  static Vec3 Mix(const Vec3& a, const Vec3& b, float eased, bool done) { return done ? b : a + (b - a) * eased; }

  void Apply(TweenData& t, float eased, bool done) {
    GameObject* go = t.owner.Get();
    Transform* tr = go->transform();
    switch (t.kind) {
      case Kind::Move: tr->SetPosition(Mix(t.from, t.to, eased, done)); break;
      case Kind::MoveLocal: tr->localPosition = Mix(t.from, t.to, eased, done); break;
      case Kind::MoveLocalX: tr->localPosition.x = Mix(t.from.x, t.to.x, eased, done); break;
      case Kind::MoveLocalY: tr->localPosition.y = Mix(t.from.y, t.to.y, eased, done); break;
      case Kind::MoveLocalZ: tr->localPosition.z = Mix(t.from.z, t.to.z, eased, done); break;
      case Kind::Scale: tr->localScale = Mix(t.from, t.to, eased, done); break;
      case Kind::ScaleY: tr->localScale.y = Mix(t.from.y, t.to.y, eased, done); break;
      case Kind::RotateLocal: {
        Vec3 e;
        for (int i = 0; i < 3; ++i) e[i] = t.from[i] + DeltaAngle(t.from[i], t.to[i]) * eased;
        tr->SetLocalEulerAngles(done ? Vec3(t.from[0] + DeltaAngle(t.from[0], t.to[0]),
                                             t.from[1] + DeltaAngle(t.from[1], t.to[1]),
                                             t.from[2] + DeltaAngle(t.from[2], t.to[2]))
                                      : e);
        break;
      }
      case Kind::Property:
        if (Component* c = t.target.Get()) t.set(c, Mix(t.from.x, t.to.x, eased, done));
        break;
      case Kind::Value:
      case Kind::Call: break;
    }
  }

  void Cancel(GameObject* owner, bool runCompletion) {
    Ref<GameObject> key(owner);
    std::vector<InlineFunction<void()>>& completions = completions_;
    size_t base = completions.size();
    for (size_t i = 0; i < active_.size(); ++i) {
      Entry e = active_[i];
      TweenData* t = Resolve(e.slot, e.id);
      if (!t || !(t->owner == key)) continue;
      // A destroyed owner's completions are dropped like the rest of its callbacks.
      if (runCompletion && t->onComplete && !owner->IsMarkedForDestroy()) completions.push_back(std::move(t->onComplete));
      Kill(*t, e.slot);
    }
    // Run after the sweep so completions may start new tweens on the same owner.
    std::vector<InlineFunction<void()>> batch;
    if (completions.size() > base) {
      batch.reserve(completions.size() - base);
      for (size_t i = base; i < completions.size(); ++i) batch.push_back(std::move(completions[i]));
      completions.resize(base);
      for (auto& fn : batch) fn();
    }
    if (stepping_ == 0) Compact();
  }

  void CancelId(uint64_t id) {
    for (const Entry& e : active_)
      if (e.id == id) {
        if (TweenData* t = Resolve(e.slot, e.id)) Kill(*t, e.slot);
        break;
      }
    if (stepping_ == 0) Compact();
  }

  bool IsTweening(const GameObject* owner) {
    for (const Entry& e : active_) {
      TweenData* t = Resolve(e.slot, e.id);
      if (t && t->owner.Get() == owner) return true;
    }
    return false;
  }

  size_t ActiveCount() {
    size_t n = 0;
    for (const Entry& e : active_) n += Resolve(e.slot, e.id) ? 1 : 0;
    return n;
  }

  size_t Capacity() const { return slots_.size() - 1; }

  void Compact() {
    dirty_ = false;
    std::erase_if(active_, [this](const Entry& e) { return !Resolve(e.slot, e.id); });
  }

  void OnWorldReset() override {
    for (const Entry& e : active_)
      if (TweenData* t = Resolve(e.slot, e.id)) Kill(*t, e.slot);
    active_.clear();
    dirty_ = false;
  }

  std::vector<TweenData> slots_;
  std::vector<uint32_t> free_;
  std::vector<Entry> active_;
  std::vector<InlineFunction<void()>> completions_;
  uint64_t lastId_ = 0;
  int stepping_ = 0;
  bool dirty_ = false;
};

TweenSystem& Sys() {
  static TweenSystem* s = new TweenSystem();
  return *s;
}

TweenData* Data(uint32_t slot, uint64_t id) { return Sys().Resolve(slot, id); }

}  // namespace

// ---- handle -----------------------------------------------------------------------------

TweenHandle& TweenHandle::setDelay(float s) {
  if (auto* t = Data(slot_, id_)) t->delay = s;
  return *this;
}
TweenHandle& TweenHandle::setEase(Ease e) {
  if (auto* t = Data(slot_, id_)) t->ease = e;
  return *this;
}
TweenHandle& TweenHandle::setTime(float s) {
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
  Sys().slots_[Sys().active_.back().slot].to = to;
  return h;
}
}  // namespace

TweenHandle Tween::Value(GameObject* owner, float from, float to, float time) {
  TweenHandle h = Make(Kind::Value, owner, Vec3(to, 0.0f, 0.0f), time);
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
  TweenData& t = Sys().slots_[Sys().active_.back().slot];
  t.target = target;
  t.get = get;
  t.set = set;
  return h;
}

TweenHandle Tween::DelayedCall(GameObject* owner, float delay, InlineFunction<void()> fn) {
  TweenHandle h = Sys().Create(Kind::Call, owner, 0.0f);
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
