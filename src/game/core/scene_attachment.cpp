#include "game/core/scene_attachment.h"

#include "engine/core/runtime.h"
#include "engine/core/world.h"

namespace game {

SceneAttachment* SceneAttachment::GetInstance() {
  if (SceneAttachment* host = instance_.Get()) return host;
  eng::GameObject* go = eng::NewGameObject(GAME_OBJECT_NAME);
  eng::DontDestroyOnLoad(go);
  SceneAttachment* host = go->AddComponent<SceneAttachment>();
  instance_ = host;
  return host;
}

bool SceneAttachment::HasInstance() { return instance_.Get() != nullptr; }

eng::ListenerToken SceneAttachment::ListenPause(std::function<void(bool)> callback) {
  return GetInstance()->pauseListeners.Add(std::move(callback));
}
void SceneAttachment::RemovePause(eng::ListenerToken token) {
  if (SceneAttachment* host = instance_.Get()) host->pauseListeners.Remove(token);
}

eng::ListenerToken SceneAttachment::ListenQuit(std::function<void()> callback) {
  return GetInstance()->quitListeners.Add(std::move(callback));
}
void SceneAttachment::RemoveQuit(eng::ListenerToken token) {
  if (SceneAttachment* host = instance_.Get()) host->quitListeners.Remove(token);
}

eng::CoroutineHandle SceneAttachment::AttachCoroutine(eng::Coroutine routine) {
  return GetInstance()->StartCoroutine(std::move(routine));
}

// `routine` is taken by value so that it lives in this coroutine's frame until the first step
// moves it to the host; a reference could dangle by then.
eng::Coroutine SceneAttachment::RunOnHostAndWait(eng::Coroutine routine) {
  eng::CoroutineHandle work = AttachCoroutine(std::move(routine));
  co_await eng::While([work] { return eng::IsCoroutineRunning(work); });
}

eng::Coroutine SceneAttachment::WaitCoroutine(eng::Coroutine routine) { return RunOnHostAndWait(std::move(routine)); }

// A host already gone took its routines with it.
void SceneAttachment::StopOneCoroutine(eng::CoroutineHandle handle) {
  if (SceneAttachment* host = instance_.Get()) host->StopCoroutine(handle);
}

void SceneAttachment::StopCoroutines() {
  if (SceneAttachment* host = instance_.Get()) host->StopAllCoroutines();
}

void SceneAttachment::Start() {
  // The boot wait runs outside the host's own routines, so StopCoroutines() in the first frame
  // cannot leave the host deaf to pause and quit (and the game unsaved) for the whole session.
  eng::StartPersistentCoroutine(BootWhenFrameEnds(this));
}

eng::Coroutine SceneAttachment::BootWhenFrameEnds(eng::Ref<SceneAttachment> host) {
  co_await eng::EndOfFrame();
  // The Ref is asked again after the wait because the host may have been destroyed in the
  // meantime, when a raw pointer would dangle.
  if (SceneAttachment* h = host.Get()) h->booted_ = true;
}

void SceneAttachment::OnApplicationPause(bool paused) {
  if (!booted_) return;
  pauseListeners.Invoke(paused);
  savePauseListeners.Invoke(paused);
}

void SceneAttachment::OnApplicationQuit() {
  if (!booted_) return;
  quitListeners.Invoke();
  saveQuitListeners.Invoke();
}

}  // namespace game
