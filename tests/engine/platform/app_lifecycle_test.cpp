// Window and mobile lifecycle events become one pause/resume per real change, focus changes,
// and one quit.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/app_lifecycle.h"

namespace {

using eng::AppLifecycle;
using eng::AppNotification;
using E = AppLifecycle::Event;
using N = AppNotification;

// Each row is a script: the events go in one after another and the notifications that come out are
// compared whole and in order.
struct Case {
  const char* name;
  std::vector<E> events;
  std::vector<N> expected;
};

TEST(AppLifecycle, EventsBecomeNotifications) {
  // Lost focus and minimising are two causes of one paused state. In the second row Minimized
  // gives Pause, the later FocusLost adds no second Pause, and Resume waits for Restored because
  // FocusGained ends only one of the causes.
  const Case cases[] = {
      {"focus loss pauses, focus back resumes", {E::FocusLost, E::FocusGained}, {N::FocusLost, N::Pause, N::FocusGained, N::Resume}},
      {"minimising pauses once, also when focus goes too",
       {E::Minimized, E::FocusLost, E::FocusGained, E::Restored},
       {N::Pause, N::FocusLost, N::FocusGained, N::Resume}},
      {"still minimised after focus returns: no resume yet", {E::Minimized, E::FocusLost, E::FocusGained}, {N::Pause, N::FocusLost, N::FocusGained}},
      {"mobile background and foreground",
       {E::WillEnterBackground, E::FocusLost, E::DidEnterForeground, E::FocusGained},
       {N::FocusLost, N::Pause, N::FocusGained, N::Resume}},
      {"closing quits once and ends the story", {E::Close, E::Close, E::FocusLost}, {N::Quit}},
      {"repeated restores say nothing", {E::Restored, E::FocusGained, E::Restored}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<N> seen;
    // Made anew for each row, so a Close in one cannot silence the next.
    AppLifecycle lifecycle([&](N n) { seen.push_back(n); });
    for (E e : c.events) lifecycle.On(e);
    EXPECT_EQ(seen, c.expected);
  }
}

}  // namespace
