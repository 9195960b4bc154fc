/*
 * Composes the one-line message of a DataError, leaving out a line of 0 or an empty column, and
 * stores its parts.
 */
#include "game/data/data_error.h"

#include <utility>

namespace game {

namespace {
std::string Compose(const std::string& source, int line, const std::string& column,
                    const std::string& problem) {
  std::string text = source.empty() ? std::string("data") : source;
  if (line > 0) text += ", line " + std::to_string(line);
  if (!column.empty()) text += ", column \"" + column + "\"";
  return text + ": " + problem;
}
}  // namespace

// The base class is initialized before the members, so Compose reads the strings before they are
// moved from.
DataError::DataError(std::string source, int line, std::string column, std::string problem)
    : std::runtime_error(Compose(source, line, column, problem)),
      source_(std::move(source)),
      line_(line),
      column_(std::move(column)),
      problem_(std::move(problem)) {}

}  // namespace game
