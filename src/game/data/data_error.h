// The one error type of the data layer: a malformed or missing table, file or cell.
//
// Parsing code throws DataError; the loader catches it at its public boundary (DataLoader's
// constructors and reload calls never throw), logs it and keeps it for whoever boots the game
// or checks the data. The message names the file, the line and the column, and says what was
// expected and what was found, e.g.
//   Data/Game_Data/LEVELS, line 7, column "powerScale": expected a number, found "1,5x"
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class DataError : public std::runtime_error {
 public:
  // `line` is 1-based; 0 when the error concerns the whole file. `column` may be empty.
  DataError(std::string source, int line, std::string column, std::string problem);

  const std::string& source() const { return source_; }
  int line() const { return line_; }
  const std::string& column() const { return column_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string source_;
  int line_;
  std::string column_;
  std::string problem_;
};

}  // namespace game
