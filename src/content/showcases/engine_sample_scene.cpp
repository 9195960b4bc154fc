// "EngineSample": a small scene that exercises the engine on its own: objects that spin and bounce
// with tweens, and a routine that counts seconds. The spinners are toon boxes under a camera, so
// the scene also has something to show in a window or a screenshot.
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "content/showcases/showcase_indices.h"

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
  eng::GameObject* cameraObject = eng::NewGameObject("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<eng::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 4.5f;
  camera->backgroundColor = eng::Color::Hex(0x1D3B4A);
  cameraObject->transform()->SetEulerAngles(eng::Vec3(30.0f, 0.0f, 0.0f));
  cameraObject->transform()->SetPosition(eng::Vec3(0.0f, 0.4f, 0.0f) - cameraObject->transform()->forward() * 20.0f);

  const eng::Color colours[] = {eng::Color::Hex(0x2A9D8F), eng::Color::Hex(0xE9C46A), eng::Color::Hex(0xF4A261),
                                eng::Color::Hex(0xE76F51)};
  auto sand = std::make_shared<eng::Material>(eng::ShaderKind::Toon);
  sand->SetMainColor(eng::Color::Hex(0xF2E3C6));
  eng::GameObject* ground = eng::CreatePrimitive(eng::PrimitiveType::Disc, "Ground", nullptr, sand);
  ground->transform()->localScale = eng::Vec3(6.0f, 1.0f, 3.0f);
  ground->GetComponent<eng::MeshRenderer>()->shadowCastingMode = eng::ShadowCastingMode::Off;

  // The boxes rest on the ground at local height 0 and bounce up from there.
  eng::GameObject* root = eng::NewGameObject("SampleRoot");
  root->transform()->localPosition = eng::Vec3(0.0f, 0.23f, 0.0f);
  root->AddComponent<SecondsCounter>();
  for (int i = 0; i < 8; ++i) {
    auto material = std::make_shared<eng::Material>(eng::ShaderKind::Toon);
    material->SetMainColor(colours[i % 4]);
    eng::GameObject* go = eng::CreatePrimitive(eng::PrimitiveType::Box, "Spinner " + std::to_string(i), root->transform(), material);
    go->transform()->localPosition = eng::Vec3((static_cast<float>(i) - 3.5f) * 0.62f, 0.0f, 0.0f);
    go->transform()->localScale = eng::Vec3(0.45f);
    go->AddComponent<Spinner>()->degreesPerSecond = 30.0f * static_cast<float>(i + 1);
    if (i % 2 == 0) go->AddComponent<Bouncer>();
  }
}

const bool registered = (eng::SceneManager::Register("EngineSample", kEngineSampleIndex, Build), true);

}  // namespace
}  // namespace content
