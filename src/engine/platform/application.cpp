/*
 * Defines the application-wide state: version, language, focus and pause flags, notification
 * events and the data directory. The language is worked out once, during static initialisation,
 * from the locale variables of the environment. The data directory is resolved on first request
 * unless one was set earlier, and both routes normalise and create it. Quitting is only a request
 * handed to the Runtime.
 */
#include "engine/platform/application.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

#ifndef GLYPHWARD_VERSION
#define GLYPHWARD_VERSION "0.0.0"
#endif

std::string Application::version = GLYPHWARD_VERSION;
SystemLanguage Application::systemLanguage = [] {
  // Listed in order of precedence. The first non-empty variable decides even when its language is
  // not recognised, so a later one is not consulted.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return LanguageFromLocale(v);
  }
  return SystemLanguage::English;
}();
bool Application::isFocused = true;
bool Application::paused = false;
bool Application::isPlaying = true;
Event<bool> Application::onPause;
Event<bool> Application::onFocus;
Event<> Application::onQuit;

namespace {
std::string& DataPath() {
  // Built on the first call, so the string exists even if another static initialiser asks for it
  // early.
  static std::string path;
  return path;
}

std::string DefaultDataPath() {
  namespace fs = std::filesystem;
  // An empty variable counts as unset and falls through to HOME, then to the temporary directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "glyphward").string();
  if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/glyphward").string();
  return (fs::temp_directory_path() / "glyphward").string();
}
}  // namespace

const std::string& Application::persistentDataPath() {
  std::string& p = DataPath();
  // The setter writes the same string that p refers to, so p is filled when it returns.
  if (p.empty()) SetPersistentDataPath(DefaultDataPath());
  return p;
}

void Application::SetPersistentDataPath(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  // "/a/b/../c/" becomes "/a/c/" here and the loop below strips the last slash. Its size check
  // keeps the root "/" intact.
  std::string s = (ec ? fs::path(dir) : abs).lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  fs::create_directories(s, ec);
  // A failure is logged, but the path is stored all the same.
  if (ec) Log::Error("Cannot create the data directory " + s + ": " + ec.message());
  DataPath() = s;
}

void Application::Quit() { Runtime::Get().RequestQuit(); }

void Application::ResetState() {
  isFocused = true;
  paused = false;
  // Clearing drops the subscribers, so listeners must subscribe again afterwards. Version,
  // language, isPlaying and the data path are kept.
  onPause.Clear();
  onFocus.Clear();
  onQuit.Clear();
}

SystemLanguage LanguageFromLocale(const std::string& locale) {
  // "de_DE.UTF-8" is cut to "de". Without a separator the search returns npos and the whole text
  // is the code.
  std::string code = locale.substr(0, locale.find_first_of("_.@-"));
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Reads the two characters after a two-letter code and its separator: "zh_TW.UTF-8" gives "TW".
  // The case is left as written.
  std::string region = locale.size() > 3 ? locale.substr(3, 2) : "";
  struct Map { const char* code; SystemLanguage lang; };
  static const Map kMap[] = {
      {"en", SystemLanguage::English}, {"de", SystemLanguage::German}, {"fr", SystemLanguage::French},
      {"es", SystemLanguage::Spanish}, {"it", SystemLanguage::Italian}, {"pt", SystemLanguage::Portuguese},
      {"nl", SystemLanguage::Dutch}, {"pl", SystemLanguage::Polish}, {"ru", SystemLanguage::Russian},
      {"tr", SystemLanguage::Turkish}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
      {"sv", SystemLanguage::Swedish}, {"da", SystemLanguage::Danish}, {"nb", SystemLanguage::Norwegian},
      {"no", SystemLanguage::Norwegian}, {"fi", SystemLanguage::Finnish}, {"cs", SystemLanguage::Czech},
  };
  // The neutral locales "C" and "POSIX" arrive here in lower case; "C.UTF-8" has already been cut
  // to "c".
  if (code == "c" || code == "posix") return SystemLanguage::English;
  if (code == "zh") return region == "TW" || region == "HK" ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  for (const Map& m : kMap)
    if (code == m.code) return m.lang;
  return SystemLanguage::Unknown;
}

const char* LanguageName(SystemLanguage l) {
  // There is no default label, so a compiler that checks enum switches can point out a language
  // added without a name.
  switch (l) {
    case SystemLanguage::English: return "English";
    case SystemLanguage::German: return "German";
    case SystemLanguage::French: return "French";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Dutch: return "Dutch";
    case SystemLanguage::Polish: return "Polish";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Turkish: return "Turkish";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Swedish: return "Swedish";
    case SystemLanguage::Danish: return "Danish";
    case SystemLanguage::Norwegian: return "Norwegian";
    case SystemLanguage::Finnish: return "Finnish";
    case SystemLanguage::Czech: return "Czech";
    case SystemLanguage::Unknown: break;
  }
  return "Unknown";
}

}  // namespace eng
