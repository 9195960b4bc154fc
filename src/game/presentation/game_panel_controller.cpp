#include "game/presentation/game_panel_controller.h"

#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"

namespace game {

namespace {

bool CameraIsDragged() {
  const CameraRigLink* rig = SceneLinks::CameraRig();
  return rig && rig->IsDragging();
}

}  // namespace

GamePanelBase::GamePanelBase(const GamePanelBase& other)
    : IGamePanelController(other),
      PanelHideBanner(other.PanelHideBanner),
      AnimationTime(other.AnimationTime),
      DisplayDelayTime(other.DisplayDelayTime),
      PressGuardTime(other.PressGuardTime),
      Container(other.Container),
      hideBanner_(other.PanelHideBanner) {}

void GamePanelBase::SetUpPanel(eng::Component& self) {
  self_ = &self;
  hideBanner_ = PanelHideBanner;
  GameConfig = game::GameConfig::Instance();
  PrefabMap = game::PrefabConfig::Instance();
  if (eng::GameObject* container = Container.Get()) {
    eng::CanvasGroup* group = container->GetComponent<eng::CanvasGroup>();
    if (!group) group = container->AddComponent<eng::CanvasGroup>();
    ContainerCanvas = group;
    container->SetActive(false);
  }
  InitPanel();
}

bool GamePanelBase::Alive() const {
  const eng::Component* self = self_.Get();
  return self && !self->IsMarkedForDestroy();
}

bool GamePanelBase::IsOpen() const {
  const eng::GameObject* container = Container.Get();
  return Alive() && container && container->activeSelf();
}

void GamePanelBase::Display() {
  if (!Alive() || displayed_ || IsOpen()) return;
  eng::Component* self = self_.Get();
  displayed_ = true;
  fadeStarted_ = false;
  turnedInputOff_ = false;
  if (DisplayDelayTime > 0.0f && !CameraIsDragged()) {
    Utils::SetInputState(false);
    turnedInputOff_ = true;
  }
  eng::GameObject* container = Container.Get();
  eng::CanvasGroup* group = ContainerCanvas.Get();
  if (container) container->SetActive(false);
  if (group) {
    group->alpha = 0.0f;
    group->interactable = false;
  }

  eng::Tween::Cancel(fade_);
  fade_ = eng::Tween::Value(self->gameObject(), 0.0f, 1.0f, AnimationTime)
              .setDelay(DisplayDelayTime)
              .setIgnoreTimeScale(true)
              .setOnStart([this] {
                fadeStarted_ = true;
                turnedInputOff_ = false;
                Utils::SetInputState(true);
                if (eng::GameObject* c = Container.Get()) c->SetActive(true);
                if (eng::CanvasGroup* g = ContainerCanvas.Get()) {
                  g->interactable = true;
                  if (PressGuardTime > 0.0f) g->GuardPresses(PressGuardTime);
                }
              })
              .setOnUpdate([this](float value) {
                if (eng::CanvasGroup* g = ContainerCanvas.Get()) g->alpha = value;
              });

  DisplayInternal();
  SceneCache::Instance().AddActivePanel(this);
}

void GamePanelBase::Close() {
  if (!Alive() || !(displayed_ || IsOpen())) return;
  eng::Tween::Cancel(fade_);
  fade_ = {};
  if (!fadeStarted_ && turnedInputOff_) Utils::SetInputState(true);
  turnedInputOff_ = false;
  displayed_ = false;
  fadeStarted_ = false;
  if (eng::GameObject* container = Container.Get()) container->SetActive(false);
  CloseInternal();
  SceneCache::Instance().RemoveActivePanel(this);
}

void GamePanelBase::UnregisterPanel() {
  displayed_ = false;
  // Teardown never creates the registry; a registry that does not exist lists nothing.
  if (SceneCache::IsCreated()) SceneCache::Instance().RemoveActivePanel(this);
}

}  // namespace game
