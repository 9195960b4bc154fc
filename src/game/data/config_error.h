// ConfigError: a configuration asset that does not read. The message names the file and the key
// (a path into the JSON text such as "StatDatas[2].HeroStat"), or the line and column of a
// syntax error, then says what was expected and what was found:
//   Config/GameConfig.json, key "TapAndHoldDelay": expected a number, found "fast"
//   Config/VFXConfig.json, line 4, column 7: syntax error while parsing object ...
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class ConfigError : public std::runtime_error {
 public:
  ConfigError(std::string source, std::string key, std::string problem);
  // A syntax error at a place in the text (both 1-based).
  ConfigError(std::string source, int line, int column, std::string problem);

  const std::string& source() const { return source_; }
  const std::string& key() const { return key_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string source_;
  std::string key_;
  std::string problem_;
};

}  // namespace game
