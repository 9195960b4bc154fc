/*
 * Folds focus, minimise and background events into flags, derives the pause state from them and
 * posts a notification only when focus or pause really changes.
 */
#include "engine/platform/app_lifecycle.h"

namespace eng {

void AppLifecycle::SetFocus(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  post_(focused ? AppNotification::FocusGained : AppNotification::FocusLost);
}

void AppLifecycle::UpdatePause() {
  // One reason is enough to stay paused: regaining focus while still minimised posts FocusGained
  // but no Resume.
  bool shouldPause = !focused_ || minimized_ || background_;
  if (shouldPause == paused_) return;
  paused_ = shouldPause;
  post_(shouldPause ? AppNotification::Pause : AppNotification::Resume);
}

void AppLifecycle::On(Event e) {
  // Close is final, so later events post nothing.
  if (quit_) return;
  switch (e) {
    case Event::FocusGained: SetFocus(true); break;
    case Event::FocusLost: SetFocus(false); break;
    case Event::Minimized: minimized_ = true; break;
    case Event::Restored: minimized_ = false; break;
    case Event::WillEnterBackground:
      background_ = true;
      SetFocus(false);
      break;
    case Event::DidEnterForeground:
      background_ = false;
      SetFocus(true);
      break;
    case Event::Close:
      quit_ = true;
      post_(AppNotification::Quit);
      return;
  }
  UpdatePause();
}

}  // namespace eng
