// The bot presses what panels offer through PlayerChoices: a panel of its own joins the bot by
// implementing the interface, without the bot knowing its type.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/core/player_choices.h"

namespace {

std::string g_pressed;

// A panel the bot has never heard of: two buttons and an importance.
class StallPanel : public eng::Component, public game::PlayerChoices {
 public:
  int importance = 10;
  bool up = true;
  eng::Ref<eng::Button> Buy, Leave;

  int ChoiceImportance() const override { return importance; }
  bool OffersChoices() const override { return up; }
  void AppendChoices(std::vector<game::PlayerChoice>& out) const override {
    out.push_back({game::PlayerChoice::Kind::Upgrade, Buy.Get()});
    out.push_back({game::PlayerChoice::Kind::Continue, Leave.Get()});
  }
};

StallPanel* MakePanel(eng::Transform* canvas, const std::string& name, int importance, float y) {
  StallPanel* panel = eng::NewUiObject(name, canvas)->AddComponent<StallPanel>();
  panel->importance = importance;
  for (auto [button, label, x] : {std::tuple{&panel->Buy, "buy", -200.0f}, std::tuple{&panel->Leave, "leave", 200.0f}}) {
    eng::Button* b = eng::CreateButton(panel->transform(), name + "." + label, label);
    eng::RectOf(b->gameObject())->SetAnchoredPosition(eng::Vec2(x, y));
    const std::string id = name + "." + label;
    b->onClick.Add([id] { g_pressed += id + " "; });
    *button = b;
  }
  return panel;
}

class PlayerChoicesTest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Screen::SetSize(1080, 1920);
    g_pressed.clear();
  }
  void TearDown() override {
    SaveTest::TearDown();
    eng::Screen::ResetToDefault();
  }
  // Ticks the bot for a few seconds of game time.
  static void Play(game::AutoplayBot& bot, double seconds = 3.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      bot.Tick();
      Step();
    }
  }
};

TEST_F(PlayerChoicesTest, TheMostImportantOfferingPanelDecidesAndOnlyShoppersGoForUpgrades) {
  struct Row {
    const char* what;
    bool shops;
    std::function<void(StallPanel& low, StallPanel& high)> setUp;
    const char* firstPress;
  };
  const Row rows[] = {
      {"a shopper takes the upgrade of the most important panel", true, [](StallPanel&, StallPanel&) {}, "high.buy"},
      {"a player who does not shop goes on", false, [](StallPanel&, StallPanel&) {}, "high.leave"},
      {"a panel that offers nothing now does not decide", false, [](StallPanel&, StallPanel& high) { high.up = false; },
       "low.leave"},
      {"while its way on cannot be pressed the panel holds the bot", false,
       [](StallPanel&, StallPanel& high) { high.Leave->SetInteractable(false); }, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    eng::Runtime::Get().Reset();
    g_pressed.clear();
    eng::Canvas* canvas = eng::CreateCanvas();
    eng::CreateEventSystem();
    StallPanel* low = MakePanel(canvas->transform(), "low", 10, -300.0f);
    StallPanel* high = MakePanel(canvas->transform(), "high", 20, 300.0f);
    row.setUp(*low, *high);
    game::AutoplayBot bot({.profile = game::BotProfile::Skilled(), .seed = 1, .buysUpgrades = row.shops});
    Play(bot);
    EXPECT_EQ(g_pressed.substr(0, g_pressed.find(' ')), row.firstPress) << g_pressed;
  }
}

}  // namespace
