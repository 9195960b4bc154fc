// Every text the game shows fits its label, in every language it speaks, on a phone (540 x 960)
// and on a 4:3 tablet (1536 x 2048): lines break only between words, and the lines stay inside
// the label. Each screen of the game is shown as a player meets it, and labels whose text the
// game fills in (boost cards, glyph cards, tech nodes, the wave counter, dialog pages, intro
// slides) are shown with every text they can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "content/showcases/showcase_indices.h"
#include "game/data/localization_service.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/font.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/combat/level_controller.h"
#include "game/combat/skill_choice_component.h"
#include "game/combat/skill_choice_panel.h"
#include "game/core/scene_cache.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/dialog_data_manager.h"
#include "game/data/game_config.h"
#include "game/menus/wave_hud.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/intro_slides_panel.h"
#include "game/presentation/save_failure_notice.h"

namespace {

bool Letter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0xC0; }

// Shown to the player: active, and not faded out by an opacity group above it.
bool Shown(const eng::Text* label) {
  if (!label->gameObject()->activeInHierarchy() || !label->enabled() || label->text.empty()) return false;
  for (const eng::Transform* t = label->transform(); t; t = t->parent())
    if (const eng::CanvasGroup* group = t->gameObject()->GetComponent<eng::CanvasGroup>(); group && group->alpha <= 0.0f)
      return false;
  return true;
}

// What is wrong with the label's text in its rect, or nothing.
std::string Misfit(const eng::Text* label) {
  const eng::RectTransform* rect = label->rectTransform();
  if (!rect) return {};
  const eng::Rect box = rect->rect();
  const eng::TextSettings settings = label->settings();
  eng::TextLayout layout;
  layout.Build(label->text, settings, box);
  const auto& lines = layout.lines();
  const auto& cps = layout.codepoints();
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const uint32_t end = lines[i].first + lines[i].count;
    const uint32_t next = lines[i + 1].first;
    if (lines[i].count == 0 || next != end || next >= cps.size()) continue;
    if (Letter(cps[end - 1]) && Letter(cps[next])) return "a word is cut at letter " + std::to_string(next);
  }
  constexpr float kSlack = 1.0f;
  if (layout.size().y > box.height + kSlack)
    return std::to_string(lines.size()) + " lines need " + std::to_string(int(layout.size().y)) + " but the label is " +
           std::to_string(int(box.height)) + " high";
  if (layout.size().x > box.width + kSlack)
    return "a line needs " + std::to_string(int(layout.size().x)) + " but the label is " + std::to_string(int(box.width)) +
           " wide";
  return {};
}

struct Screen {
  const char* name;
  int width, height;
};
const Screen kScreens[] = {{"phone 540x960", 540, 960}, {"tablet 1536x2048", 1536, 2048}};

struct Language {
  const char* name;
  eng::SystemLanguage language;
};
const Language kLanguages[] = {{"English", eng::SystemLanguage::English}, {"German", eng::SystemLanguage::German}};

class LabelFit : public testing_support::SaveTest {
 public:  // the views reach the fixture
  using SaveTest::Step;
  using SaveTest::StepSeconds;

  void TearDown() override {
    eng::Application::systemLanguage = savedLanguage_;
    eng::Screen::SetSize(savedWidth_, savedHeight_);
    SaveTest::TearDown();
  }

  // A new start in that language, on that screen, in the scene (a combat scene plays the
  // shipped level with the most waves).
  void Open(const Language& language, const Screen& screen, int scene) {
    eng::Runtime::Get().Reset();
    testing_support::EraseSaveFiles();
    Restart();
    eng::Application::systemLanguage = language.language;
    eng::Screen::SetSize(screen.width, screen.height);
    // The configuration first, as a start of the game loads it: the texts are then read in the
    // language it names for this device, not in the fallback used while no languages are known.
    game::ConfigLibrary::Instance();
    int32_t longest = 0;
    size_t waves = 0;
    for (const auto& [index, level] : game::DataLoader::Instance().LevelData)
      if (level.WaveData.size() > waves) {
        waves = level.WaveData.size();
        longest = index;
      }
    game::SceneCache::Instance().SetPlayLevelIndex(longest);
    eng::Runtime::Get().LoadSceneNow(scene);
    StepSeconds(2.0);
  }

  // Every label shown now, each misfit reported with where it was seen.
  void CheckShown(const std::string& where) {
    Step();
    ++views_;
    for (const eng::Text* label : eng::FindObjectsOfType<eng::Text>(true)) {
      if (!Shown(label)) continue;
      ++labels_;
      const std::string problem = Misfit(label);
      EXPECT_EQ(problem, "") << where << ": \"" << label->text << "\" (" << label->gameObject()->name << ")";
    }
  }

  int views_ = 0;
  int labels_ = 0;

 private:
  eng::SystemLanguage savedLanguage_ = eng::Application::systemLanguage;
  int savedWidth_ = eng::Screen::width;
  int savedHeight_ = eng::Screen::height;
};

// One screen of the game: the scene it is in, and how to bring up each text it can show.
struct View {
  const char* name;
  int scene;
  std::function<void(LabelFit&, const std::string& where)> show;
};

void Check(LabelFit& t, const std::string& where) { t.CheckShown(where); }

// A showcase starts without the boot scene, which would apply the language: switch to it here.
void CheckInItsLanguage(LabelFit& t, const std::string& where) {
  game::LocalizationService::CurrentLanguage(where.rfind("German", 0) == 0 ? "DE" : "EN");
  LabelFit::Step(2);
  t.CheckShown(where);
}

// The island speaks the view's language: its HUD's menu button is the witness.
void CheckBaseWorld(LabelFit& t, const std::string& where) {
  t.CheckShown(where);
  const bool german = where.rfind("German", 0) == 0;
  bool seen = false;
  for (const eng::Text* label : eng::FindObjectsOfType<eng::Text>(true))
    if (label->gameObject()->name == "Caption" && (label->text == "Menu" || label->text == "Menü")) {
      seen = true;
      EXPECT_EQ(label->text, german ? "Menü" : "Menu") << where;
    }
  EXPECT_TRUE(seen) << where << ": the HUD has its menu button";
}

void CheckSkillCards(LabelFit& t, const std::string& where) {
  game::SkillChoicePanel* choice = eng::FindObjectOfType<game::SkillChoicePanel>(true);
  ASSERT_NE(choice, nullptr);
  Check(t, where);
  // Every boost on every card.
  for (const game::SkillChoiceDrop& drop : game::GameConfig::Instance()->SkillChoiceDrops)
    for (const auto& card : choice->SkillChoiceComponents)
      if (card && card->gameObject()->activeInHierarchy()) {
        card->Init(drop, 3);
        Check(t, where + ", boost " + drop.Id);
      }
}

void CheckWaveCounter(LabelFit& t, const std::string& where) {
  game::WaveHUD* hud = eng::FindObjectOfType<game::WaveHUD>(true);
  game::LevelController* level = game::LevelController::Instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(level, nullptr);
  // The last wave of the longest level, with the most enemies any wave sends.
  int32_t enemies = 1;
  for (const auto& [index, record] : game::DataLoader::Instance().LevelData)
    for (const game::WaveData& wave : record.WaveData) {
      int32_t count = 0;
      for (int32_t n : wave.EnemyCount) count += std::max(0, n);
      enemies = std::max(enemies, count);
    }
  t.StepSeconds(5.0);  // the first wave has begun: nothing of the level's own writes the counters now
  level->CurrentWave = level->WaveCount() - 1;
  hud->OnWaveStart(level->CurrentWave);
  hud->OnEnemyCountUpdated(enemies);
  Check(t, where + ", the last of " + std::to_string(level->WaveCount()) + " waves");
}

void CheckDialogs(LabelFit& t, const std::string& where) {
  game::DialogPanelController* panel = game::DialogPanelController::Instance();
  ASSERT_NE(panel, nullptr);
  const game::DialogDataManager* dialogs = game::DialogDataManager::Instance();
  ASSERT_NE(dialogs, nullptr);
  for (const game::DialogData& dialog : dialogs->DialogDatas) {
    panel->PlayDialog(dialog.Id);
    LabelFit::StepSeconds(1.0);
    for (size_t page = 0; page < dialog.Texts.size() && panel->IsActive(); ++page) {
      panel->Tap();  // the page typed out at once
      Check(t, where + ", " + dialog.Id + " page " + std::to_string(page + 1));
      panel->Tap();
      LabelFit::StepSeconds(0.6);
    }
    LabelFit::StepSeconds(1.0);
  }
}

void CheckIntro(LabelFit& t, const std::string& where) {
  const eng::Ref<game::IntroSlidesPanel> intro(eng::FindObjectOfType<game::IntroSlidesPanel>(true));
  ASSERT_TRUE(intro);
  const size_t slides = intro->Slides.size();
  for (size_t slide = 0; slide < slides && intro && !intro->ending; ++slide) {
    if (!intro->typing.IsComplete()) intro->Tap();  // the slide typed out at once
    Check(t, where + ", slide " + std::to_string(slide + 1));
    intro->Tap();
    LabelFit::StepSeconds(1.5);
  }
}

void CheckSaveNotice(LabelFit& t, const std::string& where) {
  game::SaveFailureNotice* notice = eng::FindObjectOfType<game::SaveFailureNotice>(true);
  ASSERT_NE(notice, nullptr);
  notice->Show();
  LabelFit::StepSeconds(0.5);
  Check(t, where + ", save notice");
}

TEST_F(LabelFit, EveryTextFitsItsLabelInEveryLanguageOnPhoneAndTablet) {
  const View views[] = {
      {"consent", content::kBootIndex, Check},
      {"intro", content::kIntroIndex, CheckIntro},
      {"menu", content::kMenuIndex, [](LabelFit& t, const std::string& w) {
         Check(t, w);
         CheckSaveNotice(t, w);
       }},
      {"glyph cards", content::kGlyphCardsShowcaseIndex, Check},
      {"tech tree", content::kTechTreeShowcaseIndex, Check},
      {"settings", content::kSettingsShowcaseIndex, Check},
      {"erase question", content::kQuestionShowcaseIndex, Check},
      {"level", content::kLevelIndex, [](LabelFit& t, const std::string& w) {
         CheckWaveCounter(t, w);
         CheckDialogs(t, w);
       }},
      {"skill choice", content::kSkillChoiceShowcaseIndex, CheckSkillCards},
      {"victory", content::kVictoryShowcaseIndex, Check},
      {"defeat", content::kDefeatShowcaseIndex, Check},
      {"base world", content::kBaseIndex, CheckBaseWorld},
      {"building order", content::kBuildingPanelShowcaseIndex, CheckInItsLanguage},
      {"building construction", content::kBuildingPanelShowcaseIndex + 1, CheckInItsLanguage},
      {"building complete", content::kBuildingPanelShowcaseIndex + 2, CheckInItsLanguage},
  };
  for (const Language& language : kLanguages)
    for (const Screen& screen : kScreens)
      for (const View& view : views) {
        const std::string where = std::string(language.name) + ", " + screen.name + ", " + view.name;
        SCOPED_TRACE(where);
        Open(language, screen, view.scene);
        view.show(*this, where);
      }
  EXPECT_GT(views_, 40);
  EXPECT_GT(labels_, 400) << "the views show what they should";
}

}  // namespace
