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
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  lastItems_ = 0;
  for (const Camera* camera : cameras_) {
    BuildDrawList(*camera, list_);
    lastItems_ += list_.items.size();
    backend_->DrawCamera(*camera, list_);
  }
  BuildUiMesh(ui_);
  backend_->DrawUi(ui_, Screen::width, Screen::height);
  stats_ = backend_->stats();
}

bool RenderSystem::Capture(Image& out) {
  if (!backend_) return false;
  DrawFrame();
  return backend_->ReadPixels(out);
}

}  // namespace eng
