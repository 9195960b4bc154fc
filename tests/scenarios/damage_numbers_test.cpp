// Damage numbers in the real "Game_Scene": each hit shows its number in the look of the hit (a
// plain strike, a perfect one, the hero hurt), every look keeps a dark rim so it reads over
// the white-hot hit burst and the bright field, and a number at a screen edge shows whole.
#include "scenarios/level_fixture.h"

#include <cmath>

#include "engine/core/live.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_controller.h"
#include "game/data/context_ui_config.h"
#include "game/worldui/floating_context_ui.h"
#include "game/worldui/floating_texts.h"

namespace {

using level_fixture::LevelPlay;
using level_fixture::Wave;

constexpr const char* kLooks[] = {"damage_text", "damage_text_perfect", "damage_text_hurt"};

// Relative luminance and contrast ratio as the accessibility guidelines define them.
float Luminance(eng::Color c) {
  auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(eng::Color a, eng::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class DamageNumbers : public LevelPlay {
 public:
  // The damage numbers showing now in the look `id`, by their text.
  static std::vector<std::string> Showing(const std::string& id) {
    std::vector<std::string> texts;
    for (const game::FloatingTextContextUI* panel : eng::FindObjectsOfType<game::FloatingTextContextUI>(false))
      if (panel->data.id == id && panel->text) texts.push_back(panel->text->text);
    return texts;
  }
};

TEST_F(DamageNumbers, EachHitShowsItsNumberInTheLookOfTheHit) {
  PlayCustom({Wave({"melee"}, {1}, {"triangle"})});
  ASSERT_TRUE(StepUntil([&] { return controller->EnemyControllers().size() == 1; }));
  StepSeconds(1.0);  // its entrance over
  game::UnitController* unit = controller->EnemyControllers()[0].Get();
  unit->HPController->OverrideHP(100000, true, true);
  game::GlyphShieldController* shield = nullptr;
  for (game::GlyphShieldController* s : eng::Live<game::GlyphShieldController>())
    if (s->unitController == unit) shield = s;
  ASSERT_NE(shield, nullptr);
  const game::GlyphConfig* glyph = shield->glyphConfig;
  ASSERT_NE(glyph, nullptr);
  game::HeroController* hero = game::HeroController::Instance();
  ASSERT_NE(hero, nullptr);
  hero->HPController->OverrideHP(100000, true, true);

  struct Case {
    const char* what;
    std::function<void()> hit;
    const char* look;
    int damage;
  };
  const float threshold = glyph->GetPerfectThreshold();
  const Case cases[] = {
      {"plain strike", [&] { shield->GlyphTriggered(glyph->Id, threshold * 0.5f); }, "damage_text", glyph->GetRealDamage()},
      {"perfect strike", [&] { shield->GlyphTriggered(glyph->Id, threshold); }, "damage_text_perfect",
       glyph->GetRealPerfectDamage()},
      {"hero hurt", [&] { hero->HPController->Hit(7, nullptr); }, "damage_text_hurt", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StepSeconds(2.0);  // the numbers of earlier hits are gone
    for (const char* look : kLooks) ASSERT_TRUE(Showing(look).empty()) << look;
    c.hit();
    Step();
    for (const char* look : kLooks) {
      const std::vector<std::string> shown = Showing(look);
      if (std::string(look) == c.look) EXPECT_EQ(shown, std::vector<std::string>{std::to_string(c.damage)});
      else EXPECT_TRUE(shown.empty()) << look;
    }
  }
}

TEST_F(DamageNumbers, EveryLookKeepsADarkRimAndPerfectStrikesReadLarger) {
  Play(0);
  float plainSize = 0.0f, perfectSize = 0.0f;
  for (const char* look : kLooks) {
    SCOPED_TRACE(look);
    const game::ContextUIMap* entry = game::ContextUIConfig::GetContextUI(look);
    ASSERT_TRUE(entry && entry->ContextUi);
    eng::GameObject* made = eng::Instantiate(*entry->ContextUi, nullptr);
    auto* panel = made->GetComponent<game::FloatingTextContextUI>();
    ASSERT_TRUE(panel && panel->text);
    const eng::Text* label = panel->text.Get();
    const auto* outline = label->gameObject()->GetComponent<eng::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->enabled());
    EXPECT_GE(outline->effectColor.a, 0.8f);
    // Against its rim the number reads as well as body text must, whatever lies behind it.
    EXPECT_GE(Contrast(label->color, outline->effectColor), 4.5f);
    if (std::string(look) == "damage_text") plainSize = label->fontSize;
    if (std::string(look) == "damage_text_perfect") perfectSize = label->fontSize;
    eng::Destroy(made);
  }
  EXPECT_GT(perfectSize, plainSize);
}

TEST_F(DamageNumbers, ANumberAtAScreenEdgeShowsWhole) {
  PlayCustom({Wave({"melee"}, {1}, {"triangle"})});
  Step();
  eng::Camera* camera = eng::Camera::main();
  ASSERT_NE(camera, nullptr);
  const float depth = -camera->transform()->position().z;  // the field's plane, z = 0
  const float width = static_cast<float>(eng::Screen::width);
  for (float edge : {0.0f, 1.0f}) {
    SCOPED_TRACE(edge);
    StepSeconds(2.0);
    game::FloatingTexts::DisplayFloatingText("88888", camera->ViewportToWorldPoint(eng::Vec3(edge, 0.5f, depth)),
                                             "damage_text", true);
    game::FloatingTextContextUI* shown = nullptr;
    for (game::FloatingTextContextUI* panel : eng::FindObjectsOfType<game::FloatingTextContextUI>(false))
      if (panel->text && panel->text->text == "88888") shown = panel;
    ASSERT_NE(shown, nullptr);
    // From the end of its pop-in to the start of its shrink, every frame.
    StepSeconds(0.55);
    for (int frame = 0; frame < 24; ++frame) {
      Step();
      const eng::Text* label = shown->text.Get();
      const eng::RectTransform* rect = eng::RectOf(label->gameObject()->transform());
      const eng::Rect onScreen = rect->screenRect();
      const float half = 0.5f * label->preferredWidth() * onScreen.width / rect->rect().width;
      EXPECT_GE(onScreen.center().x - half, -1.0f) << "frame " << frame;
      EXPECT_LE(onScreen.center().x + half, width + 1.0f) << "frame " << frame;
    }
  }
}

}  // namespace
