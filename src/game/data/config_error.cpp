/*
 * Composes an error's one-line message and keeps its parts for callers that need them separately.
 */
#include "game/data/config_error.h"

#include <utility>

namespace game {

namespace {
// An error about a whole file has an empty key, giving "Config/Glyphs.json: the file is missing".
std::string WithKey(const std::string& source, const std::string& key, const std::string& problem) {
  std::string text = source;
  if (!key.empty()) text += ", key \"" + key + "\"";
  return text + ": " + problem;
}
}  // namespace

// The base class is initialized first, so the message is built before the parts are moved from.
ConfigError::ConfigError(std::string source, std::string key, std::string problem)
    : std::runtime_error(WithKey(source, key, problem)),
      source_(std::move(source)),
      key_(std::move(key)),
      problem_(std::move(problem)) {}

ConfigError::ConfigError(std::string source, int line, int column, std::string problem)
    : std::runtime_error(source + ", line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                         problem),
      source_(std::move(source)),
      problem_(std::move(problem)) {}

}  // namespace game
