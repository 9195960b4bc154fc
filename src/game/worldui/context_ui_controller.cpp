#include "game/worldui/context_ui_controller.h"

#include "engine/tween/tween.h"
#include "game/worldui/floating_context_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/data/context_ui_config.h"

namespace game {

namespace {

// Builds one full-size layer with its own canvas and raycaster, placed before or after its
// siblings. With no canvas given, the layer is still made, without a parent.
eng::GameObject* MakeLayer(const char* name, eng::Canvas* canvas, bool first) {
  // Made under the canvas from the start: a canvas that began as a root one would keep the
  // screen placement and scale it was given as a root.
  eng::GameObject* layer = eng::NewUiObject(name, canvas ? canvas->transform() : nullptr);
  if (canvas) {
    if (first) layer->transform()->SetAsFirstSibling();
    else layer->transform()->SetAsLastSibling();
  }
  eng::RectOf(layer)->Stretch();
  auto* layerCanvas = layer->AddComponent<eng::Canvas>();
  layer->AddComponent<eng::GraphicRaycaster>();
  layerCanvas->pixelPerfect = false;
  return layer;
}

}  // namespace

void ContextUIController::AwakeSingleton() {
  if (eng::GameObject* tagged = eng::FindWithTag("Canvas")) canvas = tagged->GetComponent<eng::Canvas>();
  if (!canvas) eng::Log::Warning("ContextUIController: no canvas tagged \"Canvas\"; panels will not show", this);
  ParentFirstSiblings = MakeLayer("_context_ui_parent_first", canvas.Get(), true);
  if (BackLayerSortsOnItsOwn)
    if (eng::Canvas* back = ParentFirstSiblings->GetComponent<eng::Canvas>()) {
      back->overrideSorting = true;
      back->sortingOrder = BackLayerSortingOrder;
    }
  ParentLastSiblings = MakeLayer("_context_ui_parent_last", canvas.Get(), false);
  contextUIConfiguration = ContextUIConfig::Instance();
}

void ContextUIController::OnDestroy() {
  RemoveAllContext();
  // Pooled panels under the back layer go with it now, not at the end of the frame, so a scene
  // that replaces its controller never shows stale panels for a frame.
  if (gameObject()->scene() && gameObject()->scene()->isLoaded)
    if (eng::GameObject* layer = ParentFirstSiblings.Get()) eng::DestroyImmediate(layer);
}

// --- registry ---------------------------------------------------------------------------------

int ContextUIController::FindSlot(const eng::GameObject* attached) const {
  if (!attached) return -1;
  // The instance id is the key, so the entry can still be erased after the object itself has gone.
  auto it = slotOf_.find(attached->GetInstanceID());
  return it == slotOf_.end() ? -1 : it->second;
}

void ContextUIController::Register(eng::GameObject* attached, ContextUI* ui) {
  int slot;
  // Freed slots are taken from the back: after slots 1 and then 2 are freed, the next panel gets 2
  // and the one after it gets 1.
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(contextUis.size());
    contextUis.emplace_back();
  }
  contextUis[static_cast<size_t>(slot)] = Entry{attached->GetInstanceID(), ui, true};
  slotOf_[attached->GetInstanceID()] = slot;
}

void ContextUIController::FreeSlot(int slot) {
  Entry& e = contextUis[static_cast<size_t>(slot)];
  // Erase first: the reset below wipes the key. The entry stays in the vector, so the slot numbers
  // held for other objects remain right.
  slotOf_.erase(e.key);
  e = Entry{};
  freeSlots_.push_back(slot);
}

size_t ContextUIController::RegisteredCount() const {
  // Free slots and entries whose panel was destroyed hold a null reference and are not counted.
  return static_cast<size_t>(std::count_if(contextUis.begin(), contextUis.end(), [](const Entry& e) { return e.ui.Get(); }));
}

size_t ContextUIController::PooledCount(std::string_view contextId) const {
  auto it = pool.find(contextId);
  if (it == pool.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return r.Get(); }));
}

ContextUI* ContextUIController::GetContext(const eng::GameObject* attached) const {
  int slot = FindSlot(attached);
  return slot < 0 ? nullptr : contextUis[static_cast<size_t>(slot)].ui.Get();
}

// --- panels -----------------------------------------------------------------------------------

ContextUI* ContextUIController::AddContext(eng::GameObject* attached, eng::GameObject* pivot, std::string_view contextId,
                                           bool firstSiblings) {
  // One object has at most one registered panel. Asking for the same id again refreshes and
  // returns it; another id releases the current panel before a new one is registered.
  if (int slot = FindSlot(attached); slot >= 0) {
    ContextUI* current = contextUis[static_cast<size_t>(slot)].ui.Get();
    if (current && current->data.id == contextId) {
      current->Refresh();
      return current;
    }
    if (current) RemoveContext(attached);
    else FreeSlot(slot);  // its panel was destroyed by someone else
  }

  ContextUI* ui = nullptr;
  // Pointed at, not copied: a copy of an id past the short-string size would allocate per panel.
  const ContextUIMap* entry = nullptr;
  auto pooled = pool.find(contextId);
  if (pooled != pool.end()) {
    auto& list = pooled->second;
    // Oldest released panel first. References to panels destroyed while pooled come out null and
    // are dropped on the way to a live one.
    while (!list.empty() && !ui) {
      ui = list.front().Get();
      list.erase(list.begin());
    }
  }
  if (ui) {
    ui->gameObject()->SetActive(true);
    // A reused panel already carries its entry from its earlier Setup, so the config is not
    // searched again.
    entry = &ui->data;
  } else {
    const ContextUIMap* found = ContextUIConfig::GetContextUI(contextId);
    if (!found || !found->ContextUi) {
      eng::Log::Warning("ContextUIController: no context panel with id " + std::string(contextId), this);
      return nullptr;
    }
    eng::GameObject* layer = (firstSiblings ? ParentFirstSiblings : ParentLastSiblings).Get();
    eng::GameObject* made = eng::Instantiate(*found->ContextUi, layer ? layer->transform() : nullptr);
    ui = made ? made->GetComponent<ContextUI>() : nullptr;
    if (!ui) {
      eng::Log::Error("ContextUIController: template " + std::string(contextId) + " has no ContextUI", this);
      if (made) eng::Destroy(made);
      return nullptr;
    }
    entry = found;
  }
  // Registered before Setup, so a derived Setup can already find the panel through GetContext.
  // Floating panels have no object and stay out of the registry, so LateUpdate does not touch
  // them.
  if (attached) Register(attached, ui);
  ui->Setup(attached, pivot, *entry);
  return ui;
}

ContextUI* ContextUIController::AddFloatingContextUI(const eng::Vec3& worldPosition, std::string_view contextId,
                                                     bool firstSiblings) {
  ContextUI* ui = AddContext(nullptr, nullptr, contextId, firstSiblings);
  if (!ui) return nullptr;
  // Placed once, at creation: the panel does not follow the world point when the camera moves
  // later.
  if (eng::Camera* camera = eng::Camera::main()) {
    const eng::Vec3 s = camera->WorldToScreenPoint(worldPosition);
    ui->transform()->SetPosition(eng::Vec3(s.x, s.y, 0.0f));
  }
  // A new panel plays at its Start; one taken from the pool has started long ago.
  if (auto* floating = dynamic_cast<FloatingContextUI*>(ui); floating && floating->hasStarted()) floating->Play();
  return ui;
}

void ContextUIController::ReleaseFloating(ContextUI* ui) {
  if (!ui) return;
  // Stops the panel's running tweens, so that none of them goes on changing a panel that waits in
  // the pool.
  eng::Tween::Cancel(ui->gameObject());
  ui->Cleanup();
  // Filed under the panel's own config id, the key AddContext searches by; the first release of an
  // id creates its list.
  pool[ui->data.id].push_back(ui);
  ui->gameObject()->SetActive(false);
}

void ContextUIController::RemoveContext(eng::GameObject* attached) {
  int slot = FindSlot(attached);
  if (slot < 0) return;
  // The slot is freed even when its panel was already destroyed; only a live panel goes to the
  // pool.
  if (ContextUI* ui = contextUis[static_cast<size_t>(slot)].ui.Get()) {
    ui->Cleanup();
    pool[ui->data.id].push_back(ui);
    ui->gameObject()->SetActive(false);
  }
  FreeSlot(slot);
}

void ContextUIController::RemoveAllContext() {
  for (Entry& e : contextUis)
    if (ContextUI* ui = e.ui.Get()) eng::Destroy(ui->gameObject());
  contextUis.clear();
  // These indices refer to entries just dropped; kept, they would make Register write past the end
  // of the vector.
  freeSlots_.clear();
  slotOf_.clear();
}

// --- every frame ------------------------------------------------------------------------------

float ContextUIController::ScaleFactor() const {
  const eng::Canvas* c = canvas.Get();
  return c ? c->scaleFactor() : 1.0f;
}

// Scales the size by `k` and steps back from the pivot to the lower corner: a width of 100 with k
// = 2, pivot 0.5 and position 500 gives x = 400 and width 200.
eng::Rect ContextUIController::GetRect(const eng::RectTransform& rectTransform, float xOffset, float k) {
  const eng::Rect r = rectTransform.rect();
  const float w = r.width * k, h = r.height * k;
  const eng::Vec2 pivot = rectTransform.pivot();
  const eng::Vec3 p = rectTransform.position();
  return eng::Rect{p.x - w * pivot.x + xOffset, p.y - h * pivot.y, w, h};
}

namespace {
eng::Rect Normalised(eng::Rect r) {
  // A negative size is turned round without moving the area: x = 100 with width -30 becomes x = 70
  // with width 30.
  if (r.width < 0.0f) {
    r.x += r.width;
    r.width = -r.width;
  }
  if (r.height < 0.0f) {
    r.y += r.height;
    r.height = -r.height;
  }
  return r;
}
}  // namespace

bool ContextUIController::RectOverlap(eng::Rect first, eng::Rect second) {
  first = Normalised(first);
  second = Normalised(second);
  // The comparisons are strict, so rectangles that only share an edge, such as 0 to 100 and 100 to
  // 200, do not overlap.
  return first.xMin() < second.xMax() && second.xMin() < first.xMax() && first.yMin() < second.yMax() &&
         second.yMin() < first.yMax();
}

float ContextUIController::GetOverlapXOffset(const eng::Rect& first, const eng::Rect& second) {
  // With `first` from 0 to 100 and `second` from 80 to 180 the result is 20: drawn 20 pixels
  // further left, `first` ends at 80, where `second` begins.
  if (first.center().x < second.center().x) return first.xMax() - second.xMin();
  return first.xMin() - second.xMax();
}

// Gives an invalid candidate instead of leaving one out, so that the positions in `candidates_`
// match the registry slots.
ContextUIController::OverlapCandidate ContextUIController::CandidateAt(size_t slot, float k) const {
  const Entry& e = contextUis[slot];
  const ContextUI* v = e.used ? e.ui.Get() : nullptr;
  if (!v || v->IsMarkedForDestroy() || v->IgnoreOverlap || !v->IsVisible()) return {};
  const eng::RectTransform* check = v->OverlapRectTransformCheck.Get();
  if (!check || !check->gameObject()->activeInHierarchy()) return {};
  return OverlapCandidate{GetRect(*check, 0.0f, k), true};
}

// The caller must have checked that the panel has an overlap rectangle. Testing the unshifted
// place keeps the result steady: tested where it stands, a panel that had moved clear would find
// no overlap, drift back and be pushed away again.
void ContextUIController::ResolveOverlap(size_t slot, ContextUI& u, float k, float dt) const {
  const eng::RectTransform* mine = u.OverlapRectTransformCheck.Get();
  // u's unshifted place against the others' actual places.
  const eng::Rect self = GetRect(*mine, u.overlapOffsetX, k);
  // Stays 0 when nothing overlaps, which eases the panel back to its own place.
  float target = 0.0f;
  for (size_t j = 0; j < candidates_.size(); ++j) {
    const OverlapCandidate& v = candidates_[j];
    if (j == slot || !v.valid || !RectOverlap(self, v.rect)) continue;
    // Only the first overlapping panel in slot order counts; shifts for several neighbours are not
    // added up.
    target = GetOverlapXOffset(self, v.rect);
    break;
  }
  // Covers a share of the remaining way: from 0 towards 20 with dt = 0.02 the share is 0.1, giving
  // 2, then 3.8. From dt = 0.2 upwards the clamp makes it arrive at once without overshooting.
  u.overlapOffsetX += (target - u.overlapOffsetX) * std::clamp(kOverlapEasePerSecond * dt, 0.0f, 1.0f);
}

// Lets LateUpdate skip all measuring when no panel would use the result.
bool ContextUIController::AnyPanelAvoidsOverlaps() const {
  for (const Entry& e : contextUis)
    if (const ContextUI* u = e.used ? e.ui.Get() : nullptr; u && u->DontOverlap) return true;
  return false;
}

void ContextUIController::LateUpdate() {
  const float k = ScaleFactor();
  const float dt = eng::Time::deltaTime;
  // Every panel's overlap rectangle, measured once and again right after its own move, so each
  // test sees the others where they stand at that moment without measuring them per pair.
  candidates_.clear();
  if (AnyPanelAvoidsOverlaps())
    for (size_t i = 0; i < contextUis.size(); ++i) candidates_.push_back(CandidateAt(i, k));
  for (size_t i = 0; i < contextUis.size(); ++i) {
    if (!contextUis[i].used) continue;
    ContextUI* u = contextUis[i].ui.Get();
    if (!u) {
      // Freeing leaves the vector's length alone, so the loop can go on by index.
      FreeSlot(static_cast<int>(i));  // a panel destroyed with its object
      continue;
    }
    // A panel waiting for destruction keeps its slot for now; a later pass finds its reference
    // null and frees it.
    if (u->IsMarkedForDestroy() || u->gameObject()->IsMarkedForDestroy()) continue;
    const eng::RectTransform* check = u->OverlapRectTransformCheck.Get();
    if (u->DontOverlap && u->IsVisible() && check && check->gameObject()->activeInHierarchy())
      ResolveOverlap(i, *u, k, dt);
    // Comes after the easing, because UpdatePositioning applies `overlapOffsetX` in this same
    // frame.
    u->UpdateContextUI();
    // The bound covers frames without measuring and panels registered during this pass, which have
    // no candidate yet.
    if (i < candidates_.size()) candidates_[i] = CandidateAt(i, k);
  }
}

}  // namespace game
