// "EngineSample": a small scene that exercises the engine on its own: objects that spin with
// a tween, a routine that counts seconds, and an object destroyed after a while.
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace content {
namespace {

class Spinner : public eng::Component {
 public:
  float degreesPerSecond = 90.0f;
  void Update() override { transform()->Rotate(eng::Vec3(0.0f, degreesPerSecond * eng::Time::deltaTime, 0.0f)); }
};

class SecondsCounter : public eng::Component {
 public:
  int seconds = 0;
  void Start() override { StartCoroutine(Count()); }
  eng::Coroutine Count() {
    for (;;) {
      co_await eng::Seconds(1.0);
      ++seconds;
      eng::Log::Info("EngineSample: " + std::to_string(seconds) + " s");
    }
  }
};

class Bouncer : public eng::Component {
 public:
  void Start() override {
    eng::Tween::MoveLocalY(gameObject(), 1.0f, 0.5f).setEase(eng::Ease::InOutQuad).setOnComplete([this] { Back(); });
  }
  void Back() {
    eng::Tween::MoveLocalY(gameObject(), 0.0f, 0.5f).setEase(eng::Ease::InOutQuad).setOnComplete([this] { Start(); });
  }
};

void Build(eng::Scene&) {
  eng::GameObject* root = eng::NewGameObject("SampleRoot");
  root->AddComponent<SecondsCounter>();
  for (int i = 0; i < 8; ++i) {
    eng::GameObject* go = eng::NewGameObject("Spinner " + std::to_string(i), root->transform());
    go->transform()->localPosition = eng::Vec3(static_cast<float>(i) - 3.5f, 0.0f, 0.0f);
    go->AddComponent<Spinner>()->degreesPerSecond = 30.0f * static_cast<float>(i + 1);
    if (i % 2 == 0) go->AddComponent<Bouncer>();
  }
}

const bool registered = (eng::SceneManager::Register("EngineSample", 100, Build), true);

}  // namespace
}  // namespace content
