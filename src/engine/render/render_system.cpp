#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace eng {

RenderSystem& RenderSystem::Get() {
  static RenderSystem* system = new RenderSystem();  // outlives static destructors, like the runtime
  return *system;
}

void RenderSystem::Install(std::unique_ptr<RenderBackend> backend) {
  backend_ = std::move(backend);
  Runtime::Get().AddSystem(this);
}

void RenderSystem::Uninstall() {
  Runtime::Get().RemoveSystem(this);
  backend_.reset();
}

void RenderSystem::Render() {
  if (backend_) DrawFrame();
}

void RenderSystem::DrawFrame() {
  backend_->BeginFrame(Screen::windowWidth, Screen::windowHeight, Screen::frameX, Screen::frameY);
  cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
  // By depth, equal depths in their order of creation. An insertion sort: a frame has a handful of
  // cameras, and std::stable_sort takes a temporary buffer from the heap every frame.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  lastItems_ = 0;
  // The first overlay camera's split holds for all of them: the UI is drawn in two parts at most.
  const Camera* overlay = nullptr;
  for (const Camera* camera : cameras_)
    if (camera->overlaysUi) {
      overlay = camera;
      break;
    }
  DrawCameras(false);
  if (overlay) {
    BuildUiMeshSplit(uiBelow_, ui_, overlay->overlaysUiBelowOrder);
    backend_->DrawUi(uiBelow_, Screen::width, Screen::height);
    DrawCameras(true);
  } else {
    BuildUiMesh(ui_);
  }
  backend_->DrawUi(ui_, Screen::width, Screen::height);
  stats_ = backend_->stats();
}

void RenderSystem::DrawCameras(bool overlays) {
  for (const Camera* camera : cameras_) {
    if (camera->overlaysUi != overlays) continue;
    BuildDrawList(*camera, list_);
    lastItems_ += list_.items.size();
    backend_->DrawCamera(*camera, list_);
  }
}

bool RenderSystem::Capture(Image& out) {
  if (!backend_) return false;
  // Runs a whole frame, so stats_ and lastItems_ then describe the capture.
  DrawFrame();
  return backend_->ReadPixels(out);
}

}  // namespace eng
