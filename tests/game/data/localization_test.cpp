// Localization: which language is chosen, formatted look-ups, labels that follow the language,
// and the check that every language file matches the key file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "data_fixture.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/core/scriptable_instance.h"
#include "game/data/data_check.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/localization_service.h"
#include "game/data/localized_label.h"
#include "game/data/text_format.h"

namespace {

using namespace game;
using eng::SystemLanguage;

// No test here reads the third field, so the code fills it as well.
LanguageDefinition Language(const char* code, SystemLanguage system) { return LanguageDefinition{code, system, code}; }

TEST(LocalizationService, ResolvesStoredThenDeviceThenFirstLanguage) {
  const std::vector<LanguageDefinition> offered = {Language("EN", SystemLanguage::English),
                                                   Language("DE", SystemLanguage::German)};
  // Named strings, because Case holds pointers to them. A null pointer stands for no stored
  // language.
  const std::string de = "DE", fr = "FR", lower = "de";
  struct Case {
    const char* name;
    const std::string* stored;
    SystemLanguage device;
    const char* expected;
  };
  // A stored code wins if it is offered, else the device language if it is offered, else the first
  // entry. In the last row "de" does not equal "DE", so the stored step is passed over, and
  // Japanese, which is not offered, leads on to EN.
  const Case cases[] = {
      {"device language offered", nullptr, SystemLanguage::German, "DE"},
      {"device language not offered: the first", nullptr, SystemLanguage::Japanese, "EN"},
      {"stored language wins over the device", &de, SystemLanguage::English, "DE"},
      {"stored language no longer offered: the device", &fr, SystemLanguage::German, "DE"},
      {"stored code compared exactly", &lower, SystemLanguage::Japanese, "EN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LocalizationService::ResolveLanguage(offered, c.stored, c.device), c.expected);
  }
  // An empty list has no first entry to fall back on, so EN is the fixed result, although DE is
  // stored and the device is German.
  EXPECT_EQ(LocalizationService::ResolveLanguage({}, &de, SystemLanguage::German), "EN") << "nothing offered yet";
}

// A scene whose configuration offers English and German, over the shipped texts.
class LocalizationTest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // systemLanguage is static, so a value left behind would reach later tests. It is saved here
    // and put back in TearDown.
    savedDevice_ = eng::Application::systemLanguage;
    eng::Application::systemLanguage = SystemLanguage::English;
    auto config = std::make_shared<GameConfig>();
    config->Languages = {Language("EN", SystemLanguage::English), Language("DE", SystemLanguage::German)};
    // Holds back waking until the scope ends, so the component wakes with scriptableMap already
    // filled.
    eng::ConstructionScope scope;
    eng::NewGameObject("ScriptableInstance")->AddComponent<ScriptableInstance>()->scriptableMap = {config};
  }
  void TearDown() override {
    eng::Application::systemLanguage = savedDevice_;
    SaveTest::TearDown();
  }

  // Makes a keyed label with a text of its own. That text lets a test tell a label that was
  // translated from one that was left alone.
  static eng::Text* Label(const std::string& key, const std::string& designerText) {
    eng::ConstructionScope scope;  // the key is set before the label wakes
    eng::GameObject* go = eng::NewUiObject("Label");
    auto* text = go->AddComponent<eng::Text>();
    text->text = designerText;
    go->AddComponent<LocalizedLabel>()->Key = key;
    return text;
  }

 private:
  SystemLanguage savedDevice_ = SystemLanguage::Unknown;
};

TEST_F(LocalizationTest, ChangingTheLanguageStoresReloadsAndRelabels) {
  eng::Text* play = Label("UI.Label.Play", "Play");
  EXPECT_EQ(play->text, "Play");
  int notified = 0;
  const eng::ListenerToken token = LocalizationService::onLanguageChange.Add([&] {
    ++notified;
    EXPECT_EQ(DataLoader::Instance().GetLocalized("UI.Label.Play"), "Spielen") << "texts reload before the event";
  });

  // With an argument CurrentLanguage sets the language, without one it reads it. The setter has to
  // reload the texts before it raises the event, because whoever reacts to the event looks up
  // texts at once and would otherwise get the old language.
  LocalizationService::CurrentLanguage("DE");
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(LocalizationService::CurrentLanguage(), "DE");
  EXPECT_EQ(play->text, "Spielen");
  EXPECT_TRUE(Db().IsPersisted("language"));
  EXPECT_EQ(DataLoader::GetLanguageDefinitionIndexByCode("DE"), 1);
  // An unknown code gives index 0, the same as the first language, so the result alone does not
  // tell the two apart.
  EXPECT_EQ(DataLoader::GetLanguageDefinitionIndexByCode("XX"), 0);
  // The listener expects German texts, so it has to go before the switch to XX, which brings
  // English back. That is also why the count stays at 1 below.
  LocalizationService::onLanguageChange.Remove(token);

  // An unknown code is stored as given but reads back as the device language.
  LocalizationService::CurrentLanguage("XX");
  EXPECT_EQ(Db().GetData("language", std::string()), "XX");
  // XX stays in the save but is not among the offered languages, so reading falls through to the
  // device language, English in this fixture.
  EXPECT_EQ(LocalizationService::CurrentLanguage(), "EN");
  EXPECT_EQ(play->text, "Play");
  EXPECT_EQ(notified, 1);
}

TEST_F(LocalizationTest, TheFirstLoadSpeaksTheDeviceLanguage) {
  // Set before the call to Instance(), since the language is chosen when the texts are loaded for
  // the first time.
  eng::Application::systemLanguage = SystemLanguage::German;
  EXPECT_EQ(DataLoader::Instance().GetLocalized("UI.Label.Menu"), "Menü");
}

TEST_F(LocalizationTest, ALabelWithAMissingKeyKeepsItsTextAndWarnsEachTime) {
  // Starts before the label is made, because the first warning comes as the label wakes.
  eng::LogCapture log;
  eng::Text* label = Label("UI.No.Such.Key", "Designer text");
  EXPECT_EQ(label->text, "Designer text");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Localization: Could not find key UI.No.Such.Key"));
  LocalizationService::CurrentLanguage("DE");
  EXPECT_EQ(label->text, "Designer text");
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2) << "one warning per attempt";

  // A label without a key never looks anything up.
  eng::Text* plain = Label("", "Plain");
  LocalizationService::CurrentLanguage("EN");
  EXPECT_EQ(plain->text, "Plain");
  // One at waking, one for DE and one for EN make 3; a look-up by the plain label would push the
  // count higher.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 3) << "only the keyed label tried again";
}

TEST_F(LocalizationTest, FormattedLookUps) {
  const DataLoader& data = DataLoader::Instance();
  EXPECT_EQ(data.GetLocalized("UI.Label.Level", {12}), "Level 12");
  EXPECT_EQ(data.GetLocalized("StatDesc.Luck", {5}), "Perfect traces 5% easier");
  std::string text = "untouched";
  eng::LogCapture log;
  // A miss returns false and leaves the output as it was, so a caller can put a default in first.
  EXPECT_FALSE(data.TryGetLocalized("Missing.Key", text, {3}));
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(data.GetLocalized("Missing.{0}", {3}), "Missing.{0}") << "the key itself, placeholders unfilled";
  EXPECT_EQ(data.GetLocalized("Missing.Key"), "Missing.Key");
  // One from TryGetLocalized and two from the GetLocalized misses. The two look-ups that succeed
  // run before the capture begins.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 3);
}

TEST(TextFormat, FillsPlaceholdersAndKeepsTheRest) {
  struct Case {
    const char* pattern;
    std::string expected;
  };
  // Filled with 15 for {0} and "health" for {1}. A format or width after the number is accepted
  // without effect: {0:N1} and {0,4} both give 15. Doubled braces become single ones. What is no
  // valid placeholder, such as { 0} with its space, or has no argument, such as {2}, stays as
  // written.
  const Case cases[] = {
      {"+{0}% {1}", "+15% health"},
      {"{1} before {0}", "health before 15"},
      {"{0:N1} and {0,4}", "15 and 15"},
      {"{{0}} is literal, }} too", "{0} is literal, } too"},
      {"{2} has no argument", "{2} has no argument"},
      {"{x} {} { 0}", "{x} {} { 0}"},
      {"trailing {", "trailing {"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(FormatText(c.pattern, {15, "health"}), c.expected);
  }
  // Floating-point values take their short form: 0.1f does not show the extra digits it would gain
  // as a double, and 5.0f loses its fraction.
  EXPECT_EQ(FormatText("{0} {1} {2}", {0.1f, 2.5, -3}), "0.1 2.5 -3");
  EXPECT_EQ(FormatText("{0}", {5.0f}), "5");
}

TEST(LanguageFiles, EveryFileHasOneTextPerKeyWithTheSamePlaceholders) {
  // The literals are split after \x1e because letters such as B and c are hex digits and would be
  // drawn into the escape.
  data_fixture::Files files = {
      {"Data/Localization/LOCALIZATION_KEY", "A\n\x1e" "B\n\x1e" "C"},
      {"Data/Localization/LOCALIZATION_EN", "a\n\x1e" "b {0}\n\x1e" "c"},
      {"Data/Localization/LOCALIZATION_DE", "a\n\x1e" "b {0}\n\x1e" "c"},
  };
  DataCheckReport sound;
  CheckLanguageFiles({"EN", "DE"}, data_fixture::Serve(files), sound);
  EXPECT_TRUE(sound.ok()) << sound.problems.front();

  // German now lacks the third text and the {0} of the second. French gets a fourth text and has
  // {1} in place of {0}. Two faults in each file make four problems.
  files["Data/Localization/LOCALIZATION_DE"] = "a\n\x1e" "b";
  files["Data/Localization/LOCALIZATION_FR"] = "a\n\x1e" "b {1}\n\x1e" "c\n\x1e" "d";
  DataCheckReport report;
  CheckLanguageFiles({"EN", "DE", "FR"}, data_fixture::Serve(files), report);
  ASSERT_EQ(report.problems.size(), 4u);
  // Problems follow the order of the languages passed in, and within a language the entry count
  // comes before the placeholders.
  EXPECT_EQ(report.problems[0],
            "Data/Localization/LOCALIZATION_DE: 2 entries, but Data/Localization/LOCALIZATION_KEY has 3; the first key "
            "without a text is \"C\"");
  EXPECT_EQ(report.problems[1], "Data/Localization/LOCALIZATION_DE, key \"B\": the text's placeholders differ from the "
                                "EN text \"b {0}\"");
  // Entries are counted from 1 here: with three keys, the fourth text is the first without one.
  EXPECT_EQ(report.problems[2], "Data/Localization/LOCALIZATION_FR: 4 entries, but Data/Localization/LOCALIZATION_KEY "
                                "has 3; the texts from entry 4 on have no key");
  EXPECT_EQ(report.problems[3], "Data/Localization/LOCALIZATION_FR, key \"B\": the text's placeholders differ from the "
                                "EN text \"b {0}\"");
}

}  // namespace
