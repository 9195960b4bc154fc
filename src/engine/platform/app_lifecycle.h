// Turns window and mobile lifecycle events into the application notifications of the frame loop:
// losing focus, minimising or going to the background pauses; coming back resumes; closing quits.
// Each notification is raised once per real change, whatever mix of events the system sends.
#pragma once

#include <functional>

#include "engine/core/runtime.h"

namespace eng {

class AppLifecycle {
 public:
  enum class Event { FocusGained, FocusLost, Minimized, Restored, WillEnterBackground, DidEnterForeground, Close };

  explicit AppLifecycle(std::function<void(AppNotification)> post) : post_(std::move(post)) {}
  void On(Event e);
  bool paused() const { return paused_; }

 private:
  void SetFocus(bool focused);
  void UpdatePause();

  std::function<void(AppNotification)> post_;
  bool focused_ = true;
  bool minimized_ = false;
  bool background_ = false;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace eng
