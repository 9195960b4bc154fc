// The modal question and notice, as the game's templates build them: answering hides the panel
// and runs that answer's callback once; the other answer's callback is kept.
#include <gtest/gtest.h>

#include <string>

#include "common/engine_fixture.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/template_library.h"
#include "game/presentation/yes_no_panel.h"

namespace {

using namespace game;

// Builds the panels from the template library and drives them through their buttons, as a player
// would. Place instantiates a template by id and then asks the panel class for its instance, so a
// panel must have registered itself by the time Instantiate returns. Callbacks write to local
// variables, which record what ran and how often.
class ModalPanels : public testing_support::EngineTest {
 protected:
  template <class T>
  static T* Place(const char* id) {
    eng::Instantiate(*TemplateLibrary::Find(id));
    return T::Instance();
  }
};

TEST_F(ModalPanels, AnAnswerRunsItsCallbackOnceAndKeepsTheOther) {
  struct Row {
    const char* answer;
    std::string ran;
  };
  for (const Row& row : {Row{"yes", "y"}, Row{"no", "n"}}) {
    SCOPED_TRACE(row.answer);
    // Each row starts from an empty runtime, so Instance cannot hand back the previous row's
    // panel, whose kept callback still refers to a string that has gone out of scope.
    eng::Runtime::Get().Reset();
    YesNoPanel* panel = Place<YesNoPanel>("yes_no_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShowing());
    std::string ran;
    // Each callback adds its letter, so a wrong answer and a repeated one both show: running yes
    // twice would read "yy".
    panel->Show("Title", "Text", [&ran] { ran += "y"; }, [&ran] { ran += "n"; });
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(panel->Title->text, "Title");
    EXPECT_EQ(panel->Description->text, "Text");

    const bool yes = std::string(row.answer) == "yes";
    (yes ? panel->YesButton : panel->NoButton)->Press();
    EXPECT_EQ(ran, row.ran);
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_EQ(static_cast<bool>(panel->yesCallback), !yes) << "only the answered callback is cleared";
    EXPECT_EQ(static_cast<bool>(panel->noCallback), yes);
    (yes ? panel->YesButton : panel->NoButton)->Press();
    EXPECT_EQ(ran, row.ran) << "an answer runs once";
  }
}

TEST_F(ModalPanels, ANoticeConfirmsOnceAndHides) {
  ConfirmationPanel* panel = Place<ConfirmationPanel>("confirmation_panel");
  ASSERT_NE(panel, nullptr);
  int confirmed = 0;
  panel->Show("Title", "Text", [&confirmed] { ++confirmed; });
  panel->Show("Later", "Replaces it", [&confirmed] { confirmed += 10; });
  EXPECT_EQ(panel->Title->text, "Later");
  panel->ConfirmationButton->Press();
  panel->ConfirmationButton->Press();
  // Only the later callback runs, and once: the replaced one would have added 1, and a second run
  // would have made 20.
  EXPECT_EQ(confirmed, 10);
  EXPECT_FALSE(panel->IsShowing());
}

}  // namespace
