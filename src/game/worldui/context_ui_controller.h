// ContextUIController: the scene's manager of world-attached panels. It makes panels from their
// ContextUIConfig templates (or reuses released ones of the same id), keeps one panel per world
// object, moves every registered panel to its object's screen position each frame, and eases
// panels that ask for it sideways so they do not cover each other.
//
// Panels live in two layers under the canvas tagged "Canvas": "_context_ui_parent_first", drawn
// behind all other UI (attached panels go there), and "_context_ui_parent_last", in front of it.
//
//   auto* bar = ContextUIController::Instance()->AddContext<HealthBarUI>(enemy, nullptr, "hp_bar", true);
//   ContextUIController::Instance()->RemoveContext(enemy);   // pooled for the next enemy
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"
#include "game/data/ordered_map.h"
#include "game/worldui/context_ui.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace game {

class ContextUIConfig;

class ContextUIController : public ComponentSingleton<ContextUIController> {
 public:
  static constexpr float kOverlapEasePerSecond = 5.0f;

  eng::Ref<eng::GameObject> ParentFirstSiblings;
  eng::Ref<eng::GameObject> ParentLastSiblings;
  // Designer-set: the back layer (panels behind the others: damage numbers) sorts on its own at
  // this order, so a world pass drawn over the UI below some order (the combat's shields) can
  // draw over it and still stay under the HUD. Off: it draws first inside the scene's canvas.
  bool BackLayerSortsOnItsOwn = false;
  int BackLayerSortingOrder = -10;

  // The object's panel of that id: its registered one (refreshed) when the id matches; otherwise
  // a released panel of the id or a new one from the template, registered for `attached` (when
  // given) and set up. A registered panel of another id is released first. Null (with a warning)
  // for an id ContextUIConfig does not know.
  ContextUI* AddContext(eng::GameObject* attached, eng::GameObject* pivot, std::string_view contextId,
                        bool firstSiblings);
  template <class T>
  T* AddContext(eng::GameObject* attached, eng::GameObject* pivot, std::string_view contextId, bool firstSiblings) {
    return dynamic_cast<T*>(AddContext(attached, pivot, contextId, firstSiblings));
  }

  // An unregistered panel at the main camera's screen point of `worldPosition` (floating texts).
  ContextUI* AddFloatingContextUI(const eng::Vec3& worldPosition, std::string_view contextId, bool firstSiblings);
  template <class T>
  T* AddFloatingContextUI(const eng::Vec3& worldPosition, std::string_view contextId, bool firstSiblings) {
    return dynamic_cast<T*>(AddFloatingContextUI(worldPosition, contextId, firstSiblings));
  }

  // The object's registered panel, or null.
  ContextUI* GetContext(const eng::GameObject* attached) const;
  template <class T>
  T* GetContext(const eng::GameObject* attached) const {
    return dynamic_cast<T*>(GetContext(attached));
  }

  // Releases the object's panel: cleaned up, hidden and kept for reuse under its id.
  void RemoveContext(eng::GameObject* attached);
  // Takes back an unregistered floating panel whose time is up: hidden and kept for reuse, so a
  // stream of damage numbers builds no new panels.
  void ReleaseFloating(ContextUI* ui);
  // Destroys every registered panel and forgets them (released panels stay pooled).
  void RemoveAllContext();

  // Released panels waiting for reuse under the id, and live registered panels.
  size_t PooledCount(std::string_view contextId) const;
  size_t RegisteredCount() const;

  // Overlap geometry, in screen pixels (k: the canvas scale factor).
  static eng::Rect GetRect(const eng::RectTransform& rectTransform, float xOffset, float k);
  static bool RectOverlap(eng::Rect first, eng::Rect second);
  // The shift that moves `first` clear of `second`: left (positive) when its centre is left of
  // the other's, right (negative) otherwise.
  static float GetOverlapXOffset(const eng::Rect& first, const eng::Rect& second);

  // Late, so panels follow the frame's final object and camera positions.
  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  void AwakeSingleton() override;

 private:
  struct Entry {
    uint64_t key = 0;  // the attached object's instance id
    eng::Ref<ContextUI> ui;
    bool used = false;
  };

  // Registry order follows insertion, with freed places reused newest first.
  int FindSlot(const eng::GameObject* attached) const;
  void Register(eng::GameObject* attached, ContextUI* ui);
  void FreeSlot(int slot);
  struct OverlapCandidate {
    eng::Rect rect;
    bool valid = false;  // a visible panel others move aside for
  };
  OverlapCandidate CandidateAt(size_t slot, float k) const;
  bool AnyPanelAvoidsOverlaps() const;
  void ResolveOverlap(size_t slot, ContextUI& u, float k, float dt) const;
  float ScaleFactor() const;

  std::vector<Entry> contextUis;
  std::vector<int> freeSlots_;
  std::unordered_map<uint64_t, int> slotOf_;
  std::unordered_map<std::string, std::vector<eng::Ref<ContextUI>>, TextHash, std::equal_to<>> pool;
  std::vector<OverlapCandidate> candidates_;  // by registry slot, this frame
  ContextUIConfig* contextUIConfiguration = nullptr;
  eng::Ref<eng::Canvas> canvas;
};

}  // namespace game
