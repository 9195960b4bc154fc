// "CombatShowcase": the combat's characters on the battlefield, for designers and screenshots.
// The hero faces one unit of every kind with shields from the first glyphs; every second or so a
// glyph is struck as if drawn (now and then perfectly), so bolts fly, numbers rise, armour
// breaks, cycles turn and units die and come back. The hero is healed before it can fall.
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/battlefield.h"
#include "content/scenes/presentation_kit.h"
#include "content/scenes/scene_kit.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/live.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_controller.h"
#include "game/combat/unit_controller.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/data/glyph_config.h"

namespace content {
namespace {

struct Slot {
  const char* kind;
  float x;
  int lane;
  eng::Ref<game::UnitController> unit;
  float respawnAt = 0.0f;
};

class CombatShowcaseDirector : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Transform>> lanes;

  void Start() override {
    for (Slot& slot : slots_) Spawn(slot);
  }

  void Update() override {
    const auto now = static_cast<float>(eng::Time::timeSinceLevelLoad);
    for (Slot& slot : slots_)
      if (!slot.unit && slot.respawnAt > 0.0f && now >= slot.respawnAt) Spawn(slot);
      else if (!slot.unit && slot.respawnAt == 0.0f) slot.respawnAt = now + 2.5f;
    if (game::HeroController* hero = game::HeroController::Instance())
      if (game::HPController* health = hero->HPController.Get(); health && health->GetHPPerc() < 0.4f) health->HealFull();
    if (now < nextStrike_) return;
    nextStrike_ = now + eng::Random::Range(0.8f, 1.4f);
    std::vector<game::GlyphShieldController*> active;
    for (game::GlyphShieldController* shield : eng::Live<game::GlyphShieldController>()) active.push_back(shield);
    if (active.empty()) return;
    game::GlyphShieldController* target = active[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(active.size())))];
    const game::GlyphConfig* glyph = target->glyphConfig;
    if (!glyph) return;
    const float score = eng::Random::value() < 0.3f ? glyph->MaxConfidence : glyph->MaxConfidence * 0.6f;
    const std::string id = glyph->Id;
    // As the glyph reader would: every shield hears it.
    std::vector<game::GlyphShieldController*> shields = eng::FindObjectsOfType<game::GlyphShieldController>();
    for (game::GlyphShieldController* shield : shields) shield->GlyphTriggered(id, score);
  }

 private:
  void Spawn(Slot& slot) {
    slot.respawnAt = 0.0f;
    auto prefab = game::PrefabConfig::GetPrefab(slot.kind);
    const game::GameConfig* config = game::GameConfig::Instance();
    if (!prefab || !config || lanes.empty()) return;
    eng::Transform* lane = lanes[static_cast<size_t>(slot.lane) % lanes.size()].Get();
    if (!lane) return;
    eng::GameObject* go =
        eng::Instantiate(*prefab, lane->position() + eng::Vec3(slot.x, 0.0f, 0.0f), eng::QuatIdentity());
    auto* unit = go->GetComponent<game::UnitController>();
    if (!unit) return;
    unit->Init();
    const auto& glyphs = config->ListenedGlyphs;
    for (int i = 0; i < unit->ShieldCount() && !glyphs.empty(); ++i)
      unit->AssignGlyph(glyphs[static_cast<size_t>(next_++) % std::min<size_t>(glyphs.size(), 6)].get());
    unit->SpawnAnimation(true);
    // Slower than in a level, so the field stays full for the camera.
    unit->TickTime *= 2.5f;
    slot.unit = unit;
  }

  Slot slots_[5] = {{"melee", 4.0f, 1, {}}, {"armored", 7.0f, 0, {}}, {"range", 10.8f, 0, {}},
                    {"cycle", 9.0f, 2, {}}, {"ghost", 5.8f, 2, {}}};
  float nextStrike_ = 1.0f;
  int next_ = 0;
};

void Build(eng::Scene&) {
  eng::RenderSettings::ResetToDefaults();
  AddSceneAssets();
  Battlefield field = BuildBattlefield();
  eng::Canvas* canvas = AddSceneCanvas();
  canvas->gameObject()->tag = "Canvas";
  AddPresentationControllers();
  auto* director = eng::NewGameObject("ShowcaseDirector")->AddComponent<CombatShowcaseDirector>();
  // The field's level controller stays idle: the director runs this fight.
  if (field.level) {
    field.level->SetEnabled(false);
    director->lanes = field.level->Lanes;
  }
}

const bool registered = (eng::SceneManager::Register("CombatShowcase", kCombatShowcaseIndex, Build), true);

}  // namespace
}  // namespace content
