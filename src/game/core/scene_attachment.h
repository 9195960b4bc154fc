// SceneAttachment: the persistent host object, created on demand, that survives scene loads.
// It runs routines that must outlive the scene that started them (the wave sequence, camera
// presentations) and relays the application's pause/resume and quit to registered listeners.
//
//   SceneAttachment::ListenPause(this, &Main::OnPause);        // in Awake; ends with `this`
//   handle = SceneAttachment::AttachCoroutine(WaveSequence());
//
// Events are relayed only once the host has lived through the end of its first frame.
// The calls that add (listeners, routines) create the host when there is none; the calls that
// remove or stop never do, so teardown code needs no guard.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace game {

class SceneAttachment : public eng::Component {
 public:
  static constexpr const char* GAME_OBJECT_NAME = "_sceneAttachment";

  // The host; a destroyed host counts as missing and is created again.
  static SceneAttachment* GetInstance();
  static bool HasInstance();

  // Paused flag: true when the application goes to the background, false when it comes back.
  static eng::ListenerToken ListenPause(std::function<void(bool)> callback);
  static void RemovePause(eng::ListenerToken token);
  template <class T, class Method>
  static void ListenPause(T* obj, Method method) { GetInstance()->pauseListeners.Add(obj, method); }
  template <class T, class Method>
  static void RemovePause(T* obj, Method method) {
    if (SceneAttachment* host = instance_.Get()) host->pauseListeners.Remove(obj, method);
  }

  static eng::ListenerToken ListenQuit(std::function<void()> callback);
  static void RemoveQuit(eng::ListenerToken token);
  template <class T, class Method>
  static void ListenQuit(T* obj, Method method) { GetInstance()->quitListeners.Add(obj, method); }
  template <class T, class Method>
  static void RemoveQuit(T* obj, Method method) {
    if (SceneAttachment* host = instance_.Get()) host->quitListeners.Remove(obj, method);
  }

  // Starts the routine on the host; it keeps running across scene loads.
  static eng::CoroutineHandle AttachCoroutine(eng::Coroutine routine);
  // A routine that, when first stepped, starts `routine` on the host and waits for it to end.
  // Stopping the wrapper leaves the work on the host running.
  static eng::Coroutine WaitCoroutine(eng::Coroutine routine);
  static void StopOneCoroutine(eng::CoroutineHandle handle);
  static void StopCoroutines();

  bool booted() const { return booted_; }

  eng::Event<bool> pauseListeners;
  eng::Event<> quitListeners;
  // Delivered after every other listener: the save that has to hold what they stamped.
  eng::Event<bool> savePauseListeners;
  eng::Event<> saveQuitListeners;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  static eng::Coroutine BootWhenFrameEnds(eng::Ref<SceneAttachment> host);
  static eng::Coroutine RunOnHostAndWait(eng::Coroutine routine);

  inline static eng::Ref<SceneAttachment> instance_;
  bool booted_ = false;
};

}  // namespace game
