// The UI's place in the frame loop: the engine system that runs pointer events at the UI step
// (through the current EventSystem) and keeps the registry of enabled canvases.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/runtime.h"

namespace eng {

class Canvas;

class UiSystem final : public EngineSystem {
 public:
  // Registers itself with the runtime on first use.
  static UiSystem& Get();

  void ProcessUIEvents() override;
  void OnWorldReset() override;

  // Enabled canvases on active objects, in the order they were enabled.
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);

 private:
  UiSystem() = default;
  std::vector<Canvas*> canvases_;
  uint64_t syncedEpoch_ = 0;
};

}  // namespace eng
