// The dialog panel: pages type out and turn with taps, a dialog already showing ignores the next
// one, CacheCompletion plays a dialog once per run and PersistCompletion once for good, and the
// panel's cover keeps touches from whatever lies under it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/save_fixture.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/data/config_check.h"
#include "game/data/config_error.h"
#include "game/data/config_library.h"
#include "game/data/config_reader.h"
#include "game/data/data_loader.h"
#include "game/data/dialog_data_manager.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/text_typing.h"

namespace {

using namespace game;

// The picture's content does not matter: tests compare the shared pointer to see which portrait a
// page shows.
std::shared_ptr<eng::Sprite> Portrait(const char* name) { return eng::MakeSprite(eng::Image(4, 4), name); }

// Title and description are localization keys, not display text. A null sprite makes a page
// without a portrait.
DialogText Page(const char* title, const char* description, std::shared_ptr<eng::Sprite> who, CharacterSide side) {
  DialogText page;
  page.Title = title;
  page.Description = description;
  page.Character = std::move(who);
  page.CharacterSide = side;
  return page;
}

class DialogPanel : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // Makes the fixed tap position (540, 960) the centre of the screen.
    eng::Screen::SetSize(1080, 1920);
    mentor = Portrait("mentor");
    warden = Portrait("warden");
    dialogs = std::make_shared<DialogDataManager>();
    DialogData two;
    two.Id = "two_pages";
    // The two pages differ in title, text, portrait and side, so a page turn that forgot to update
    // one of them would be noticed.
    two.Texts = {Page("UI.Label.Play", "Intro.Slide1", mentor, CharacterSide::Left),
                 Page("UI.Label.Menu", "UI.Label.Play", warden, CharacterSide::Right)};
    dialogs->DialogDatas.push_back(two);
    DialogData missing;
    missing.Id = "no_text";
    // Neither the empty title nor the unknown key yields any text, which leaves nothing to type.
    missing.Texts = {Page("", "No.Such.Key", nullptr, CharacterSide::Left)};
    dialogs->DialogDatas.push_back(missing);
  }
  // The screen size is static state that outlives the fixture, so it is put back for the tests
  // that follow.
  void TearDown() override {
    SaveTest::TearDown();
    eng::Screen::ResetToDefault();
  }

  // A panel in the shape the game's template has: a cover over the whole canvas, the box with
  // the texts and the two portraits.
  DialogPanelController* Build() {
    // Holds back waking until the scope ends, so the panel wakes with its data, texts and
    // portraits already assigned. AddComponent comes first, and the fields are filled in after it.
    eng::ConstructionScope scope;
    eng::CreateEventSystem();
    eng::Canvas* canvas = eng::CreateCanvas("Canvas");
    // Fills its whole canvas and counts its clicks, so a tap that gets past the dialog's cover is
    // noticed.
    eng::Button* under = eng::CreateButton(canvas->transform(), "Under", "Under");
    eng::RectOf(under->gameObject())->Stretch();
    under->onClick.Add([this] { ++underClicks; });

    eng::Canvas* top = eng::CreateCanvas("DialogCanvas", 50);
    auto* panel = top->gameObject()->AddComponent<DialogPanelController>();
    panel->DialogDataManager = dialogs;
    // One letter per 0.04 s is about 25 letters a second. The waits of one second in the tests are
    // chosen against this rate: long enough for the short second page to type out.
    panel->CharacterDisplayDelay = 0.04f;
    eng::UiImage* cover = eng::CreateImage(top->transform(), "Container", eng::Color(0, 0, 0, 0.5f));
    eng::RectOf(cover->gameObject())->Stretch();
    eng::GameObject* box = eng::NewUiObject("Box", cover->transform());
    // The resting place of the box. The slide moves it away, and the tests expect exactly this
    // position after opening and again after closing.
    eng::RectOf(box)->SetAnchoredPosition(eng::Vec2(0.0f, -500.0f));
    panel->Container = cover->gameObject();
    panel->DialogContainer = box;
    panel->Title = eng::CreateText(box->transform(), "Title", "");
    panel->Description = eng::CreateText(box->transform(), "Description", "");
    // Slot 0 is the left portrait and slot 1 the right one, which is how the tests match them to a
    // page's CharacterSide.
    panel->Characters[0] = eng::CreateImage(box->transform(), "Left", eng::Color::White());
    panel->Characters[1] = eng::CreateImage(box->transform(), "Right", eng::Color::White());
    return panel;
  }

  // Press and release are queued for separate frames, so one tap moves time on by two frames. The
  // position lies over both the cover and the button beneath it.
  static void Tap() {
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, eng::Vec2(540.0f, 960.0f));
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, eng::Vec2(540.0f, 960.0f));
    Step();
  }
  // Looks up the localized text as the game does, so expectations hold whatever wording the
  // shipped tables contain.
  static std::string Text(const char* key) { return DataLoader::Instance().GetLocalized(key); }
  static bool Shown(const eng::Ref<eng::UiImage>& image) { return image->gameObject()->activeSelf(); }

  std::shared_ptr<eng::Sprite> mentor, warden;
  std::shared_ptr<DialogDataManager> dialogs;
  int underClicks = 0;
};

// Walks one dialog from opening to closed. A tap means different things on the way: ignored while
// the panel opens, completing the page while it types, turning the page once it is typed, and
// closing after the last page.
TEST_F(DialogPanel, TapsCompleteAPageThenTurnItAndTheLastClosesThePanel) {
  DialogPanelController* panel = Build();
  Step();
  EXPECT_FALSE(panel->Container->activeSelf()) << "closed at set-up";
  EXPECT_FALSE(panel->IsActive());

  panel->PlayDialog("two_pages");
  EXPECT_TRUE(panel->IsActive());
  EXPECT_TRUE(DialogPanelController::IsShowing());
  EXPECT_TRUE(panel->Container->activeSelf());
  EXPECT_EQ(panel->Title->text, Text("UI.Label.Play"));
  EXPECT_TRUE(Shown(panel->Characters[0]));
  EXPECT_FALSE(Shown(panel->Characters[1]));
  EXPECT_EQ(panel->Characters[0]->sprite, mentor);
  Step(2);
  EXPECT_LT(eng::RectOf(panel->DialogContainer.Get())->anchoredPosition().x, -100.0f) << "the box slides in from the left";

  Tap();  // still opening: ignored
  EXPECT_FALSE(panel->typing.IsComplete());
  // Waits out the opening, since taps count again only after isAnimating is cleared.
  StepSeconds(DialogPanelController::kOpenTime);
  ASSERT_FALSE(panel->isAnimating);
  EXPECT_EQ(eng::RectOf(panel->DialogContainer.Get())->anchoredPosition(), eng::Vec2(0.0f, -500.0f));
  EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1.0f);
  const int typed = panel->typing.visibleCharacterCount;
  EXPECT_GT(typed, 5) << "typing runs while the panel opens";
  // The shown text must be the localized text cut after the typed number of letters. FirstLetters
  // does the cut, as slicing by bytes could split a letter that takes several bytes.
  EXPECT_EQ(panel->Description->text, std::string(FirstLetters(Text("Intro.Slide1"), typed)));

  Tap();
  EXPECT_EQ(panel->index, 0);
  EXPECT_EQ(panel->Description->text, Text("Intro.Slide1")) << "the first tap shows the whole page";
  Tap();
  EXPECT_EQ(panel->index, 1) << "the second turns it";
  EXPECT_EQ(panel->Title->text, Text("UI.Label.Menu"));
  EXPECT_FALSE(Shown(panel->Characters[0]));
  EXPECT_TRUE(Shown(panel->Characters[1]));
  EXPECT_EQ(panel->Characters[1]->sprite, warden);
  // The frames of the tap may already have typed a letter or so, hence a check for shorter than
  // the full text instead of empty.
  EXPECT_LT(panel->Description->text.size(), Text("UI.Label.Play").size()) << "the new page types from nothing";

  StepSeconds(1.0);
  Tap();  // typed out: this tap ends the dialog
  // Two states end at different times: isDialogActive goes false with the last tap, while IsActive
  // and the container last until the closing animation is over.
  EXPECT_FALSE(panel->isDialogActive);
  EXPECT_TRUE(panel->IsActive()) << "still closing";
  EXPECT_TRUE(panel->Container->activeSelf());
  StepSeconds(DialogPanelController::kCloseTime + 0.05);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_FALSE(panel->Container->activeSelf());
  EXPECT_EQ(eng::RectOf(panel->DialogContainer.Get())->anchoredPosition(), eng::Vec2(0.0f, -500.0f))
      << "the box is put back for the next dialog";
}

// Tries a second dialog both during the opening and after it, and the first must stay current each
// time.
TEST_F(DialogPanel, ADialogThatShowsIgnoresTheNextOne) {
  DialogPanelController* panel = Build();
  Step();
  panel->PlayDialog("two_pages");
  panel->PlayDialog("no_text");
  StepSeconds(1.0);
  panel->PlayDialog("no_text");
  EXPECT_EQ(panel->CurrentDialog->Id, "two_pages");
  // With false the panel closes within the call, no frame needed. A dialog that had been queued
  // would then show at once and keep the panel active.
  panel->CloseDialog(false);
  EXPECT_FALSE(panel->IsActive()) << "nothing was queued";
  EXPECT_FALSE(panel->Container->activeSelf());

  for (const char* ignored : {"", "no_such_dialog"}) {
    panel->PlayDialog(ignored);
    EXPECT_FALSE(panel->IsActive()) << ignored;
  }
}

// An untyped page would need one tap to complete and another to close. With no text, typing counts
// as complete from the start, so the first tap already closes.
TEST_F(DialogPanel, APageWithoutTextCountsAsTypedAndOneTapCloses) {
  DialogPanelController* panel = Build();
  Step();
  panel->PlayDialog("no_text");
  StepSeconds(DialogPanelController::kOpenTime + 0.05);
  EXPECT_TRUE(panel->typing.IsComplete());
  EXPECT_EQ(panel->Description->text, "");
  EXPECT_EQ(panel->Title->text, "");
  Tap();
  EXPECT_FALSE(panel->isDialogActive);
}

TEST_F(DialogPanel, TheCoverTakesTouchesWhileADialogShows) {
  DialogPanelController* panel = Build();
  Step();
  Tap();
  EXPECT_EQ(underClicks, 1) << "with no dialog the button underneath works";
  panel->PlayDialog("two_pages");
  StepSeconds(1.0);
  Tap();
  Tap();
  // The two taps work on the dialog and none reaches the button, so the count stays at 1. The
  // later taps are covered by the final count of 2, which leaves room for just the one after
  // closing.
  EXPECT_EQ(underClicks, 1);
  StepSeconds(1.0);
  Tap();
  Tap();  // closes
  StepSeconds(0.5);
  ASSERT_FALSE(panel->IsActive());
  Tap();
  EXPECT_EQ(underClicks, 2);
}

// How often a dialog plays: every time, once per run, or once for good.
struct CompletionRow {
  // The flags given to the dialog under test.
  bool cache, persist;
  // Whether the second play, in the same run, and the third, after a restart, are expected to show
  // the dialog.
  bool againThisRun, afterRestart;
};

class DialogCompletion : public DialogPanel, public testing::WithParamInterface<CompletionRow> {
 protected:
  // In a new scene each time, so that only the save store links the plays.
  bool PlaysThrough() {
    // Destroys the previous panel along with its scene. The dialog data belongs to the fixture, so
    // the flags set by the test survive the reset.
    eng::Runtime::Get().Reset();
    DialogPanelController* panel = Build();
    Step();
    panel->PlayDialog("two_pages");
    // A refused dialog leaves the panel inactive, which is how a completion kept from an earlier
    // play shows itself.
    if (!panel->IsActive()) return false;
    // Closing early counts as completing the dialog: the rows with the cache flag rely on it to
    // block the next play.
    panel->CloseDialog(false);
    return true;
  }
};

// Plays the dialog three times: twice in one run and once after a restart. For the row with cache
// but no persist this gives yes, no, yes, since the memory lasts for the run alone.
TEST_P(DialogCompletion, IsKeptForTheRunOrForGood) {
  const CompletionRow& row = GetParam();
  dialogs->DialogDatas[0].CacheCompletion = row.cache;
  dialogs->DialogDatas[0].PersistCompletion = row.persist;
  EXPECT_TRUE(PlaysThrough());
  EXPECT_EQ(PlaysThrough(), row.againThisRun);
  // Saving comes before the restart, so that a persistent completion is on disk when the new run
  // loads it.
  PlayerData::Save();
  Restart();
  EXPECT_EQ(PlaysThrough(), row.afterRestart);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCompletion,
                         testing::Values(CompletionRow{false, false, true, true}, CompletionRow{true, false, false, true},
                                         CompletionRow{true, true, false, false}),
                         [](const testing::TestParamInfo<CompletionRow>& info) {
                           // The name comes from the flags: cache without persist is OncePerRun. A
                           // row with persist but no cache would be called Always too, and gtest
                           // needs unique names, so adding one means extending this.
                           return std::string(!info.param.cache ? "Always" : info.param.persist ? "ForGood" : "OncePerRun");
                         });

}  // namespace

namespace {

using namespace game;

// Returns the message of the ConfigError, or a fixed text when reading succeeds, so a search for
// the expected words fails if bad input is accepted. Other exception types pass through and fail
// the test.
std::string ReadError(const char* text) {
  try {
    ReadConfigAsset<DialogDataManager>(text, "Config/DialogDataManager.json");
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(DialogDataManager, ReadsPagesAndRefusesWhatItCannotShow) {
  // Registered before the read, because portrait paths are resolved while the asset is read and an
  // unknown one is an error.
  eng::Resources::Register<eng::Sprite>("Portraits/test_face", eng::MakeSprite(eng::Image(2, 2), "face"));
  auto asset = ReadConfigAsset<DialogDataManager>(
      R"({ "DialogDatas": [ { "Id": "a", "CacheCompletion": true, "Texts": [
             { "Title": "T", "Description": "D", "Character": "Portraits/test_face", "CharacterSide": "Right" } ] } ] })",
      "Config/DialogDataManager.json");
  ASSERT_EQ(asset->DialogDatas.size(), 1u);
  const DialogData& dialog = asset->DialogDatas[0];
  EXPECT_TRUE(dialog.CacheCompletion);
  // The key is absent from the JSON, so this checks the default.
  EXPECT_FALSE(dialog.PersistCompletion);
  ASSERT_EQ(dialog.Texts.size(), 1u);
  EXPECT_EQ(dialog.Texts[0].CharacterSide, CharacterSide::Right);
  EXPECT_EQ(dialog.Texts[0].Character, eng::Resources::Load<eng::Sprite>("Portraits/test_face"));

  // The message must lead to the exact spot, list indexes included, as well as name the accepted
  // values.
  EXPECT_NE(ReadError(R"({ "DialogDatas": [ { "Id": "a", "Texts": [ { "CharacterSide": "Up" } ] } ] })")
                .find(R"(key "DialogDatas[0].Texts[0].CharacterSide": expected Left or Right)"),
            std::string::npos);
  EXPECT_NE(ReadError(R"({ "DialogDatas": [ { "Id": "a", "Texts": [ { "Character": "Portraits/nobody" } ] } ] })")
                .find("Portraits/nobody"),
            std::string::npos);
  EXPECT_NE(ReadError(R"({ "DialogDatas": [ { "Texts": [] } ] })").find("a dialog needs an id"), std::string::npos);
}

// With two entries named greet, each should win about 100 of 200 draws. The standard deviation is
// about 7, so the limits of 60 and 140 are more than five deviations away and chance alone will
// hardly break them.
TEST(DialogDataManager, EntriesSharingAnIdArePickedAtRandom) {
  DialogDataManager dialogs;
  for (const char* id : {"greet", "other", "greet"}) dialogs.DialogDatas.push_back(DialogData{id, false, false, {}});
  EXPECT_EQ(dialogs.GetDialog("none"), nullptr);
  // Results are compared by address inside the vector, which holds because nothing is added after
  // the loop.
  EXPECT_EQ(dialogs.GetDialog("other"), &dialogs.DialogDatas[1]);
  int first = 0;
  for (int i = 0; i < 200; ++i) first += dialogs.GetDialog("greet") == &dialogs.DialogDatas[0] ? 1 : 0;
  EXPECT_GT(first, 60);
  EXPECT_LT(first, 140);
}

TEST(DialogDataManager, TheShippedDialogsHaveTheirTextsAndPortraits) {
  const DialogDataManager& shipped = *ConfigLibrary::Instance().dialogDataManager;
  for (const char* id : {"Dialog_draw_0", "Dialog_draw_1"}) {
    const DialogData* dialog = shipped.GetDialog(id);
    ASSERT_NE(dialog, nullptr) << id;
    EXPECT_TRUE(dialog->CacheCompletion && dialog->PersistCompletion) << id << " plays once, for good";
  }
  // TryGetLocalized needs somewhere to put its result; the value is not looked at, only whether
  // the key was found.
  std::string text;
  for (const DialogData& dialog : shipped.DialogDatas)
    for (const DialogText& page : dialog.Texts) {
      EXPECT_TRUE(DataLoader::Instance().TryGetLocalized(page.Title, text)) << dialog.Id << ": " << page.Title;
      EXPECT_TRUE(DataLoader::Instance().TryGetLocalized(page.Description, text)) << dialog.Id << ": " << page.Description;
      EXPECT_NE(page.Character, nullptr) << dialog.Id;
    }
}

}  // namespace

namespace {

TEST(DialogDataManager, TheDataCheckNamesPagesWithoutTextsAndDialogsWithoutPages) {
  // Stands in for the asset files: one dialog without pages, one with a known title and an unknown
  // description, and a table holding the single key Known.
  const std::map<std::string, std::string> files = {
      {"Config/DialogDataManager", R"({ "DialogDatas": [ { "Id": "empty", "Texts": [] },
          { "Id": "talk", "Texts": [ { "Title": "Known", "Description": "Unknown.Key" } ] } ] })"},
      {"Data/Localization/LOCALIZATION_KEY", "Known"}};
  game::DataCheckReport report;
  game::CheckConfigAssets(report, [&files](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    // Other paths are answered as absent, so the report may hold further problems. The checks
    // therefore search for particular texts and do not count entries.
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
  auto reported = [&report](const std::string& text) {
    for (const std::string& problem : report.problems)
      if (problem.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(reported(R"(Config/DialogDataManager.json: the dialog "empty" has no pages)"));
  EXPECT_TRUE(reported(R"(the dialog "talk" names the text "Unknown.Key", which is not a localization key)"));
  // The title's key is in the table, so it must not be reported. The quotes keep the search to
  // that exact name.
  EXPECT_FALSE(reported(R"("Known")"));
}

}  // namespace
