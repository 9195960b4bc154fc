/*
 * Holds one global registration per service, pairing the owning component with its interface
 * pointer. Setters replace the pair and getters test the owner on each call, so a destroyed
 * service reads as null even if it never unregistered.
 */
#include "game/presentation/scene_links.h"

#include "engine/render/camera.h"

namespace game::SceneLinks {

namespace {

// The link pointer is only handed out while the component behind it is alive.
template <class Link>
struct Registration {
  eng::Ref<eng::Component> owner;
  Link* link = nullptr;

  void Set(eng::Component* o, Link* l) {
    // A null link clears the owner too, and a null owner drops the link, so half a pair is never
    // stored.
    owner = l ? o : nullptr;
    link = owner ? l : nullptr;
  }
  Link* Get() const { return owner ? link : nullptr; }
};

Registration<CameraRigLink> g_rig;
Registration<HighlightLink> g_highlight;
Registration<LandCircleLink> g_landCircle;

}  // namespace

void SetCameraRig(eng::Component* owner, CameraRigLink* link) { g_rig.Set(owner, link); }
void SetHighlight(eng::Component* owner, HighlightLink* link) { g_highlight.Set(owner, link); }
void SetLandCircle(eng::Component* owner, LandCircleLink* link) { g_landCircle.Set(owner, link); }

CameraRigLink* CameraRig() { return g_rig.Get(); }
HighlightLink* Highlight() { return g_highlight.Get(); }
LandCircleLink* LandCircle() { return g_landCircle.Get(); }

// A rig that returns no camera also falls through to the main one.
eng::Camera* WorldCamera() {
  if (CameraRigLink* rig = CameraRig())
    if (eng::Camera* camera = rig->RigCamera()) return camera;
  return eng::Camera::main();
}

}  // namespace game::SceneLinks
