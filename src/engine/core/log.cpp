#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {

LogLevel Log::printLevel = LogLevel::Info;
bool Log::printEnabled = true;

namespace {
// A function-local static is built on first use, so logging works even during static
// initialisation.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

// An empty result makes Write leave out the parentheses.
std::string ContextText(const Object* context) {
  if (!context) return {};
  if (auto* c = dynamic_cast<const Component*>(context)) return c->ToString();
  return context->name;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Info(std::string_view m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Write(LogLevel::Error, m, c); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  // Nobody listening and nothing printed: no string is built (info lines on per-hit paths stay free).
  if (Captures().empty() && !(printEnabled && level >= printLevel)) return;
  LogEntry entry{level, std::string(message), ContextText(context)};
  for (LogCapture* capture : Captures()) capture->entries_.push_back(entry);
  if (printEnabled && level >= printLevel) {
    if (entry.context.empty())
      std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    else
      std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.message.c_str(), entry.context.c_str());
  }
}

LogCapture::LogCapture(bool silence) : silence_(silence), previousPrint_(Log::printEnabled) {
  Captures().push_back(this);
  if (silence_) Log::printEnabled = false;
}

LogCapture::~LogCapture() {
  auto& captures = Captures();
  for (auto it = captures.begin(); it != captures.end(); ++it) {
    if (*it == this) {
      captures.erase(it);
      break;
    }
  }
  // Puts back the value seen at construction, so nested captures must end in reverse order for the
  // flag to come out right.
  Log::printEnabled = previousPrint_;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace eng
