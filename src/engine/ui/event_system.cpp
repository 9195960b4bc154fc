#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {

// Raw pointers, so OnDestroy must take each system out again.
std::vector<EventSystem*> g_systems;  // awoken and not destroyed, in Awake order
Ref<EventSystem> g_current;

bool Eligible(const Component* c) { return c->IsAlive() && !c->IsMarkedForDestroy() && c->enabled(); }

bool Reachable(const GameObject* go) { return go && go->IsAlive() && go->activeInHierarchy() && !go->IsMarkedForDestroy(); }

// Only asks whether a handler exists and calls nothing. The dynamic_cast goes sideways from
// Component to an interface that is not related to it, so it depends on the object's full type.
template <class H>
bool HasHandler(const GameObject* go) {
  if (!Reachable(go)) return false;
  for (size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->componentAt(i);
    if (Eligible(c) && dynamic_cast<H*>(c)) return true;
  }
  return false;
}

// The first object from `go` upwards with a handler of kind H.
template <class H>
GameObject* HandlerUp(GameObject* go) {
  for (GameObject* g = go; g; g = g->parentObject())
    if (HasHandler<H>(g)) return g;
  return nullptr;
}

// The nearest object that contains both, where an object counts as containing itself: for a panel
// and a button inside it the answer is the panel. Null when either is null or they share no
// ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parentObject())
    for (GameObject* y = b; y; y = y->parentObject())
      if (x == y) return x;
  return nullptr;
}

// Delivery: only while the system is enabled (a handler may switch it off mid-frame), only to
// eligible components, and every delivery may have changed the UI, so the next raycast re-walks.
struct Dispatch {
  const EventSystem* system;
  // Points at the system's frameDirty_.
  bool* dirty;

  bool Live() const { return system->isActiveAndEnabled(); }

  // Calls fn on every eligible component of `go` that implements H, not just the first, and
  // returns whether at least one was called. A null or inactive object gives false.
  template <class H>
  bool Execute(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&)) const {
    if (!Live() || !Reachable(go)) return false;
    bool any = false;
    // The count is read again on each turn because a handler may add or remove components.
    for (size_t i = 0; i < go->componentCount(); ++i) {
      Component* c = go->componentAt(i);
      if (!Eligible(c)) continue;
      H* h = dynamic_cast<H*>(c);
      if (!h) continue;
      any = true;
      *dirty = true;
      (h->*fn)(e);
      // The handler may have disabled the system or deactivated this object; the remaining
      // components then get nothing, but the event still counts as handled.
      if (!Live() || !Reachable(go)) break;
    }
    return any;
  }

  // Bubbles the event: the first object that takes it ends the walk and is returned.
  template <class H>
  GameObject* ExecuteUp(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&)) const {
    for (GameObject* g = go; g; g = g->parentObject())
      if (Execute<H>(g, e, fn)) return g;
    return nullptr;
  }
};

// Reads the selectable slot of the RectTransform instead of searching the components; objects with
// a plain Transform give null.
Selectable* SelectableOf(GameObject* go) {
  if (!go || !go->IsAlive()) return nullptr;
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  return rt ? rt->parts().selectable : nullptr;
}

}  // namespace

// ---- registry ---------------------------------------------------------------------------

EventSystem* EventSystem::current() {
  if (EventSystem* es = g_current.Get()) return es;
  // The cached system is gone, so the newest living one takes over. Testing before the decrement
  // lets the unsigned index visit 2, 1, 0 for three entries and none for an empty list.
  for (size_t i = g_systems.size(); i-- > 0;)
    if (g_systems[i]->IsAlive()) {
      g_current = g_systems[i];
      return g_systems[i];
    }
  return nullptr;
}

void EventSystem::Awake() {
  UiSystem::Get();
  g_systems.push_back(this);
  g_current = this;
  pointers_.reserve(11);  // ten fingers and the mouse
  handOverHits_.reserve(16);
}

void EventSystem::OnDestroy() {
  std::erase(g_systems, this);
  // Only the current system clears the cache; current() then falls back to an older one.
  if (g_current.Get() == this) g_current = nullptr;
}

void EventSystem::ResetAll() {
  g_systems.clear();
  g_current = nullptr;
}

float EventSystem::PixelDragThreshold() const { return dragThresholdMillimetres * Screen::PixelsPerMillimetre(); }

// ---- queries ----------------------------------------------------------------------------

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) const {
  // Builds the frame without looking at frameDirty_, since game code may ask between ticks, after
  // changing the UI.
  UiFrame& frame = UiFrame::Get();
  frame.Build();
  RaycastResult hit;
  return frame.RaycastTop(screenPoint, hit);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const Pointer* p = Find(pointerId);
  // Answers from the last processed enter state and casts no ray, so it can lag behind a UI that
  // moved since.
  return p && p->data.pointerEnter.Get() != nullptr;
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
  UiFrame& frame = UiFrame::Get();
  frame.Build();
  frame.RaycastAll(screenPoint, out);
}

// The result points into pointers_: do not keep it, as Acquire may move the table and a freed slot
// is reused for another id.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  const Pointer* p = Find(pointerId);
  return p ? &p->data : nullptr;
}

// ---- pointer table ----------------------------------------------------------------------

EventSystem::Pointer* EventSystem::Find(int id) {
  // A freed slot keeps its old pointerId, so inUse has to be tested too.
  for (Pointer& p : pointers_)
    if (p.inUse && p.data.pointerId == id) return &p;
  return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int id) const { return const_cast<EventSystem*>(this)->Find(id); }

// Call only when Find(id) gave null, or two slots would share the id. Growing the table
// invalidates Pointer references held by the caller.
EventSystem::Pointer& EventSystem::Acquire(int id, Vec2 position) {
  Pointer* slot = nullptr;
  for (Pointer& p : pointers_)
    if (!p.inUse) {
      slot = &p;
      break;
    }
  if (!slot) {
    slot = &pointers_.emplace_back();
    slot->data.hovered.reserve(16);
  }
  slot->inUse = true;
  slot->pressed = slot->ignored = slot->seen = false;
  slot->hit = nullptr;
  PointerEventData& d = slot->data;
  d.pointerId = id;
  // Starting at the current position makes the first delta zero.
  d.position = d.pressPosition = position;
  d.delta = d.scrollDelta = Vec2(0.0f);
  return *slot;
}

// Sends no events, so exits and ups must be delivered before. Clearing `hovered` keeps its
// capacity for the next pointer in this slot.
void EventSystem::Free(Pointer& p) {
  PointerEventData& d = p.data;
  d.pointerEnter = d.pointerPress = d.rawPointerPress = d.pointerDrag = nullptr;
  d.currentRaycastObject = d.pressRaycastObject = nullptr;
  d.hovered.clear();
  d.eligibleForClick = d.dragging = false;
  p.inUse = p.pressed = p.ignored = false;
  p.hit = nullptr;
}

// Drops a pointer without delivering anything (input is off). The looks of the buttons it
// pressed or hovered are reset so none stays shown pressed.
void EventSystem::Forget(Pointer& p) {
  if (Selectable* s = SelectableOf(p.data.pointerPress.Get())) s->ClearPointerState();
  for (const Ref<GameObject>& h : p.data.hovered)
    if (Selectable* s = SelectableOf(h.Get())) s->ClearPointerState();
  // Last, because it clears the refs read above.
  Free(p);
}

// ---- the frame --------------------------------------------------------------------------

void EventSystem::Tick() {
  // Game code may have changed the UI since the last tick.
  frameDirty_ = true;
  if (isActiveAndEnabled()) Process();
  else TrackWhileDisabled();
}

void EventSystem::Process() {
  ProcessTouches();
  ProcessMouse();
}

void EventSystem::ProcessTouches() {
  for (Pointer& p : pointers_) p.seen = false;
  const int n = Input::touchCount();
  for (int i = 0; i < n; ++i) {
    const Touch& t = Input::GetTouch(i);
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    Pointer* p = Find(t.fingerId);
    bool pressedNow = false;
    if (!p) {
      p = &Acquire(t.fingerId, t.position);
      // A tap can begin and end within one frame; a finger already down when first seen is not ours.
      if (t.phase == TouchPhase::Began || ended) pressedNow = true;
      else p->ignored = true;
    }
    p->seen = true;
    if (p->ignored) {
      if (ended) Free(*p);
      continue;
    }
    p->data.delta = t.position - p->data.position;
    p->data.position = t.position;
    Raycast(*p);
    if (pressedNow && CanvasGroup::PressesGuardedAt(p->hit)) {
      // Swallowed like a finger put down while input is off: nothing until it lifts.
      p->ignored = true;
      if (ended) Free(*p);
      continue;
    }
    if (pressedNow) Press(*p);
    TrackTravel(*p);
    if (ended) {
      Release(*p, true);
      Free(*p);
    } else {
      EnterExit(*p, p->hit);
      Drag(*p);
    }
  }
  ReleaseLostTouches();
}

// A finger that vanished from the input without lifting (the input was reset) lets go without
// a click.
void EventSystem::ReleaseLostTouches() {
  for (Pointer& p : pointers_) {
    if (!p.inUse || p.seen || p.data.pointerId == kMousePointerId) continue;
    if (!p.ignored) {
      p.data.eligibleForClick = false;
      // With no hit there is no click or drop target, while up, end-drag and exit are still sent.
      p.hit = nullptr;
      Release(p, true);
    }
    Free(p);
  }
}

void EventSystem::ProcessMouse() {
  const Vec2 pos = Input::mousePosition();
  const bool moved = pos != lastMouse_;
  lastMouse_ = pos;
  Pointer* p = Find(kMousePointerId);
  bool touching = Input::touchCount() > 0;
  for (const Pointer& q : pointers_) touching |= q.inUse && q.data.pointerId != kMousePointerId;
  if (touching) {
    // Fingers drive the UI; a mouse that is only hovering steps aside.
    if (p && !p->pressed) {
      EnterExit(*p, nullptr);
      Free(*p);
    }
    return;
  }
  const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0), held = Input::GetMouseButton(0);
  // Until the mouse really moves or clicks there is no mouse (headless runs, touch screens whose
  // first finger also moves the mouse position).
  if (moved || down || held) mouseSeen_ = true;
  if (!mouseSeen_) return;
  if (!p) p = &Acquire(kMousePointerId, pos);
  if (p->ignored) {
    if (held) return;
    p->ignored = false;
    if (up) return;
  }
  p->data.delta = pos - p->data.position;
  p->data.position = pos;
  Raycast(*p);
  const bool pressedNow = down && !p->pressed;
  if (pressedNow && CanvasGroup::PressesGuardedAt(p->hit)) {
    p->ignored = !up;  // held on: nothing until the button comes up
    EnterExit(*p, p->hit);
    return;
  }
  const bool released = up && (p->pressed || pressedNow);
  if (pressedNow) Press(*p);
  TrackTravel(*p);
  if (released) Release(*p, false);
  EnterExit(*p, p->hit);
  Drag(*p);
  float wheel = Input::mouseScrollDelta();
  if (wheel != 0.0f && p->hit) {
    p->data.scrollDelta = Vec2(0.0f, wheel);
    Dispatch{this, &frameDirty_}.ExecuteUp<IScrollHandler>(p->hit, p->data, &IScrollHandler::OnScroll);
    p->data.scrollDelta = Vec2(0.0f);
  }
}

void EventSystem::TrackWhileDisabled() {
  for (Pointer& p : pointers_) p.seen = false;
  const int n = Input::touchCount();
  for (int i = 0; i < n; ++i) {
    const Touch& t = Input::GetTouch(i);
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    Pointer* p = Find(t.fingerId);
    if (!p) {
      // Began and ended while off, so it never needs a slot.
      if (ended) continue;
      p = &Acquire(t.fingerId, t.position);
      p->ignored = true;
    }
    p->seen = true;
    if (ended) {
      Forget(*p);
      continue;
    }
    p->data.position = t.position;  // no delta piles up for the frame input comes back
  }
  for (Pointer& p : pointers_)
    if (p.inUse && !p.seen && p.data.pointerId != kMousePointerId) Forget(p);

  const Vec2 pos = Input::mousePosition();
  // Movement made while off must not count as `moved` when input returns.
  lastMouse_ = pos;
  Pointer* m = Find(kMousePointerId);
  if (m && m->pressed && Input::GetMouseButtonUp(0)) {
    Forget(*m);
    m = nullptr;
  }
  // A press that was live before the switch went off is left alone. A new one is ignored until it
  // lifts, unless it already lifted within this frame.
  if (Input::GetMouseButtonDown(0) && !(m && m->pressed)) {
    if (!m) m = &Acquire(kMousePointerId, pos);
    m->ignored = !Input::GetMouseButtonUp(0);
  }
  if (m) m->data.position = pos;
}

void EventSystem::Raycast(Pointer& p) {
  UiFrame& frame = UiFrame::Get();
  // Pointers processed one after another share one build as long as no handler ran in between.
  if (frameDirty_) {
    frame.Build();
    frameDirty_ = false;
  }
  RaycastResult hit;
  frame.RaycastTop(p.data.position, hit);
  p.hit = hit.gameObject;
  p.data.currentRaycastObject = hit.gameObject;
}

void EventSystem::Press(Pointer& p) {
  Dispatch dispatch{this, &frameDirty_};
  PointerEventData& d = p.data;
  GameObject* hit = p.hit;
  // The press state is filled in before any handler sees it. useDragThreshold must be true again
  // before OnInitializePotentialDrag, which may clear it.
  d.eligibleForClick = true;
  d.delta = Vec2(0.0f);
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pressTime = static_cast<float>(Time::unscaledTime);
  d.clickCount = 1;
  d.pressRaycastObject = hit;
  if (d.pointerEnter.Get() != hit) EnterExit(p, hit);  // on touch screens enter comes with the press
  GameObject* pressed = dispatch.ExecuteUp<IPointerDownHandler>(hit, d, &IPointerDownHandler::OnPointerDown);
  // No one took the down: the nearest click handler becomes the press target, so an object that
  // handles only clicks still gets its click.
  if (!pressed) pressed = HandlerUp<IPointerClickHandler>(hit);
  d.pointerPress = pressed;
  d.rawPointerPress = hit;
  // Looked up without sending anything. With a button inside a scroll view, the button can hold
  // pointerPress while the view holds pointerDrag.
  GameObject* drag = HandlerUp<IDragHandler>(hit);
  d.pointerDrag = drag;
  if (drag) dispatch.Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
  p.pressed = true;
}

void EventSystem::Release(Pointer& p, bool isTouch) {
  Dispatch dispatch{this, &frameDirty_};
  PointerEventData& d = p.data;
  GameObject* hit = p.hit;
  dispatch.Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
  // Read again after OnPointerUp, which may have destroyed the object.
  GameObject* press = d.pointerPress.Get();
  GameObject* clickTarget = HandlerUp<IPointerClickHandler>(hit);
  // The click target is searched upwards from the release hit, so pressing a button's label and
  // releasing on its icon still clicks the button. Dragging does not rule out a click when the
  // same object took press and drag; a drop is sent only when no click is.
  if (press && press == clickTarget && d.eligibleForClick) {
    dispatch.Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
  } else if (d.pointerDrag.Get() && d.dragging) {
    dispatch.ExecuteUp<IDropHandler>(hit, d, &IDropHandler::OnDrop);
  }
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  // The press refs are already null here, but pointerDrag is still set for OnEndDrag.
  if (d.dragging) dispatch.Execute<IEndDragHandler>(d.pointerDrag.Get(), d, &IEndDragHandler::OnEndDrag);
  d.dragging = false;
  d.pointerDrag = nullptr;
  p.pressed = false;
  if (isTouch) {
    EnterExit(p, nullptr);
  } else if (hit != d.pointerEnter.Get()) {
    // Going through null exits the whole hovered chain and enters the new one in full, shared
    // ancestors included, unlike a plain move between objects.
    EnterExit(p, nullptr);
    EnterExit(p, hit);
  }
}

void EventSystem::TrackTravel(Pointer& p) {
  PointerEventData& d = p.data;
  if (!p.pressed || !d.eligibleForClick) return;
  const Vec2 moved = d.position - d.pressPosition;
  const float threshold = PixelDragThreshold();
  if (glm::dot(moved, moved) <= threshold * threshold) return;
  d.eligibleForClick = false;
  HandOver(p);
}

// The press was on something that does not drag (a button): what takes drags right under the
// press point gets the press instead, as if the finger had landed there, so a stroke begun on a
// HUD button still draws. Only the next thing under the pressed object counts: a panel's cover
// under its buttons stops the hand-over.
void EventSystem::HandOver(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* pressed = d.pointerPress.Get();
  if (!pressed || d.pointerDrag.Get() || !isActiveAndEnabled()) return;
  UiFrame& frame = UiFrame::Get();
  if (frameDirty_) {
    frame.Build();
    frameDirty_ = false;
  }
  handOverHits_.clear();
  frame.RaycastAll(d.pressPosition, handOverHits_);
  GameObject* beneath = nullptr;
  for (const RaycastResult& hit : handOverHits_) {
    GameObject* go = hit.gameObject;
    if (go == pressed || go->transform()->IsChildOf(pressed->transform())) continue;
    beneath = go;
    break;
  }
  GameObject* drag = HandlerUp<IDragHandler>(beneath);
  if (!drag) return;
  Dispatch dispatch{this, &frameDirty_};
  dispatch.Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp);
  const Vec2 now = d.position;
  d.position = d.pressPosition;
  d.pointerPress = dispatch.ExecuteUp<IPointerDownHandler>(beneath, d, &IPointerDownHandler::OnPointerDown);
  d.rawPointerPress = beneath;
  d.pressRaycastObject = beneath;
  d.position = now;
  d.pointerDrag = drag;
  d.useDragThreshold = true;
  dispatch.Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Drag(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* drag = d.pointerDrag.Get();
  if (!p.pressed || !drag || d.delta == Vec2(0.0f)) return;
  Dispatch dispatch{this, &frameDirty_};
  if (!d.dragging) {
    Vec2 moved = d.position - d.pressPosition;
    const float threshold = PixelDragThreshold();
    if (!d.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
      dispatch.Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // Someone else took the drag (a scroll view under a button): the press ends without a click.
  if (d.pointerPress.Get() != drag) {
    dispatch.Execute<IPointerUpHandler>(d.pointerPress.Get(), d, &IPointerUpHandler::OnPointerUp);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  dispatch.Execute<IDragHandler>(d.pointerDrag.Get(), d, &IDragHandler::OnDrag);
}

void EventSystem::EnterExit(Pointer& p, GameObject* newEnter) {
  Dispatch dispatch{this, &frameDirty_};
  PointerEventData& d = p.data;
  // pointerEnter also reads null when the entered object was destroyed; its surviving ancestors in
  // `hovered` still need their exit before the new chain is entered.
  if (!newEnter || !d.pointerEnter.Get()) {
    for (size_t i = 0; i < d.hovered.size(); ++i)
      dispatch.Execute<IPointerExitHandler>(d.hovered[i].Get(), d, &IPointerExitHandler::OnPointerExit);
    d.hovered.clear();
    if (!newEnter) {
      d.pointerEnter = nullptr;
      return;
    }
  }
  GameObject* old = d.pointerEnter.Get();
  if (old == newEnter) return;
  // Shared ancestors get neither event: moving from button A to button B in one panel exits A and
  // enters B. With no old object this is null, and the whole chain up to the root is entered.
  GameObject* common = CommonRoot(old, newEnter);
  for (GameObject* t = old; t && t != common; t = t->parentObject()) {
    dispatch.Execute<IPointerExitHandler>(t, d, &IPointerExitHandler::OnPointerExit);
    Ref<GameObject> ref(t);
    std::erase_if(d.hovered, [&](const Ref<GameObject>& h) { return h == ref; });
  }
  d.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t && t != common; t = t->parentObject()) {
    dispatch.Execute<IPointerEnterHandler>(t, d, &IPointerEnterHandler::OnPointerEnter);
    d.hovered.push_back(t);
  }
}

}  // namespace eng
