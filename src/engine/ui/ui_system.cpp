#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"

namespace eng {

UiSystem& UiSystem::Get() {
  static UiSystem* system = [] {
    auto* s = new UiSystem();  // lives for the process, like the runtime it is registered with
    Runtime::Get().AddSystem(s);
    return s;
  }();
  return *system;
}

void UiSystem::ProcessUIEvents() {
  // After a resize (or any layout change) every element is placed again before game code reads
  // positions, even on frames without pointers or drawing.
  if (RectTransform::LayoutEpoch() != syncedEpoch_) {
    UiFrame::Get().Build();
    syncedEpoch_ = RectTransform::LayoutEpoch();
  }
  if (EventSystem* es = EventSystem::current()) es->Tick();
}

void UiSystem::OnWorldReset() {
  canvases_.clear();
  EventSystem::ResetAll();
}

void UiSystem::AddCanvas(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) { std::erase(canvases_, c); }

}  // namespace eng
