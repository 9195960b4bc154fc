// Application-wide facts and notifications: version text, device language, the persistent data
// directory, focus and pause state, and quitting.
#pragma once

#include <string>

#include "engine/core/event.h"

namespace eng {

enum class SystemLanguage {
  Unknown, English, German, French, Spanish, Italian, Portuguese, Dutch, Polish, Russian, Turkish,
  Japanese, Korean, ChineseSimplified, ChineseTraditional, Swedish, Danish, Norwegian, Finnish, Czech
};

// The language of a POSIX locale text such as "de_DE.UTF-8" (Unknown when not recognised).
SystemLanguage LanguageFromLocale(const std::string& locale);
const char* LanguageName(SystemLanguage language);

class Application {
 public:
  static std::string version;             // dotted, for example "0.1.0"
  static SystemLanguage systemLanguage;   // read from the environment at start-up
  static bool isFocused;
  static bool paused;
  static bool isPlaying;                  // false only in authoring tools

  // Absolute directory without a trailing separator; created on first use.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(const std::string& dir);

  // Quits at the end of the frame.
  static void Quit();

  static Event<bool> onPause;  // true: to the background, false: back
  static Event<bool> onFocus;
  static Event<> onQuit;

  static void ResetState();  // notifications and flags, for a fresh world
};

}  // namespace eng
