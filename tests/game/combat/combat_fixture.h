// A small battlefield for combat tests: a 1080 x 1920 screen with an orthographic main camera at
// the origin looking along +z (half height 5 units: things at depth 10 within about 2.8 units
// of the centre sideways are on screen), the scene controllers that step flashes, countdowns and
// context panels, and effect and damage-number templates that count how often they appear.
// Each test starts with a fresh save store and no process-wide state.
#pragma once

#include <memory>
#include <string>

#include "common/save_fixture.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/core/scriptable_instance.h"
#include "game/data/context_ui_config.h"
#include "game/data/game_config.h"
#include "game/data/vfx_config.h"
#include "game/presentation/auto_destroy.h"
#include "game/presentation/toon_material_flasher.h"
#include "game/worldui/context_ui_controller.h"
#include "game/worldui/floating_context_ui.h"

namespace combat_test {

inline int& EffectsMade(const std::string& id) {
  static std::map<std::string, int> counts;
  return counts[id];
}

class CombatTest : public testing_support::SaveTest {
 protected:
  static constexpr const char* kHitFx = "test_hit_fx";
  static constexpr const char* kDeathFx = "test_death_fx";
  static constexpr const char* kHealFx = "heal";

  void SetUp() override {
    SaveTest::SetUp();
    eng::Screen::SetSize(1080, 1920);
    eng::GameObject* cam = eng::NewGameObject("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    eng::Canvas* canvas = eng::CreateCanvas("Canvas");
    canvas->gameObject()->tag = "Canvas";
    eng::NewGameObject("Effects")->AddComponent<game::AutoDestroyController>();
    eng::NewGameObject("Flashes")->AddComponent<game::ToonMaterialFlasherController>();
    eng::NewGameObject("ContextUI")->AddComponent<game::ContextUIController>();

    auto vfx = std::make_shared<game::VFXConfig>();
    for (const char* id : {kHitFx, kDeathFx, kHealFx}) {
      EffectsMade(id) = 0;
      std::string name = id;
      vfx->map.push_back(game::VFXMap{
          id, {std::make_shared<const eng::Prefab>(eng::Prefab{id, [name](eng::Transform* parent) {
             ++EffectsMade(name);
             return eng::NewGameObject(name, parent);
           }})}});
    }
    vfx->Initialize();
    gameConfig = std::make_shared<game::GameConfig>();
    gameConfig->StartingHeroStats = {game::StatMap{game::HeroStat::HP, 100.0f}};
    gameConfig->HeroTakeDamageDistance = 3.0f;
    eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap = {vfx, gameConfig};

    damageNumbers() = 0;
    auto panels = std::make_shared<game::ContextUIConfig>();
    panels->map.push_back(std::make_shared<game::ContextUIMap>(game::ContextUIMap{
        "floating_text", std::make_shared<const eng::Prefab>(eng::Prefab{"floating_text", [](eng::Transform* parent) {
          ++damageNumbers();
          eng::GameObject* root = eng::NewUiObject("DamageNumber", parent);
          eng::RectOf(root)->SetSizeDelta(eng::Vec2(100.0f, 40.0f));
          auto* ui = root->AddComponent<game::FloatingTextContextUI>();
          ui->Container = eng::NewUiObject("Container", root->transform());
          ui->OverlapRectTransformCheck = eng::RectOf(root);
          return root;
        }})}));
    panels->Initialize();
  }
  void TearDown() override {
    SaveTest::TearDown();
    eng::Screen::ResetToDefault();
  }

  static int& damageNumbers() {
    static int count = 0;
    return count;
  }

  // An object in front of the camera, on screen for x within about ±2.8.
  static eng::GameObject* Thing(const std::string& name, float x = 0.0f, float y = 0.0f) {
    eng::GameObject* go = eng::NewGameObject(name);
    go->transform()->SetPosition(eng::Vec3(x, y, 10.0f));
    return go;
  }

  // The hero on the field's centre line, in front of the camera.
  static game::HeroController* MakeHero() {
    eng::Prefab prefab{"test_hero", [](eng::Transform* parent) {
      eng::GameObject* go = eng::NewGameObject("Hero", parent);
      go->transform()->SetPosition(eng::Vec3(0.0f, 0.0f, 10.0f));
      go->AddComponent<game::HPController>()->HP = 1;  // the configuration's starting HP replaces it
      go->AddComponent<game::HeroController>();
      return go;
    }};
    return eng::Instantiate(prefab)->GetComponent<game::HeroController>();
  }

  eng::Camera* camera = nullptr;
  std::shared_ptr<game::GameConfig> gameConfig;
};

}  // namespace combat_test
