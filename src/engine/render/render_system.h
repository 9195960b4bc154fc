// The render system: at the frame's render step it builds each camera's draw list (in increasing
// camera depth), hands it to the backend, then draws the UI on top. Overlay cameras (see Camera)
// draw between the UI layers below their split and the rest. It is installed by the window
// platform; headless runs never install it, so nothing is drawn there.
#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/ui/ui_mesh.h"

namespace eng {

struct Image;

class RenderSystem final : public EngineSystem {
 public:
  static RenderSystem& Get();

  // Starts drawing through `backend` (registers with the runtime).
  void Install(std::unique_ptr<RenderBackend> backend);
  // Stops drawing and destroys the backend (before its context goes).
  void Uninstall();
  bool installed() const { return backend_ != nullptr; }

  void Render() override;
  // Draws the current state of the world once more and reads it back (screenshots).
  bool Capture(Image& out);

  RenderStats lastStats() const { return stats_; }
  size_t lastItemCount() const { return lastItems_; }

 private:
  RenderSystem() = default;
  void DrawFrame();

  std::unique_ptr<RenderBackend> backend_;
  DrawList list_;
  void DrawCameras(bool overlays);

  UiMesh ui_;
  UiMesh uiBelow_;  // the layers under the overlay cameras, when there are any
  std::vector<const Camera*> cameras_;
  RenderStats stats_;
  size_t lastItems_ = 0;
};

}  // namespace eng
