// ConfigReader: reads the fields of one JSON object of a configuration asset into typed values.
//
//   ConfigReader r(json, "Config/GameConfig.json");
//   r.Read("TapAndHoldDelay", config.TapAndHoldDelay);      // absent: the value is left as it is
//   r.ReadObjects("StatDatas", [&](ConfigReader& item) { ... });
//   r.RejectUnknownKeys();
//
// A field that is absent keeps the value it had (the default of a new asset). A field of the
// wrong type, or out of range, throws ConfigError naming the file and the key's full path. Keys
// the asset does not know are refused too, so a misspelt field name never silently falls back to
// its default; keys that start with "_" are notes for the designers and are skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/platform/application.h"
#include "game/data/hero_stat.h"

namespace eng {
struct Prefab;
}

namespace game {

class ConfigReader {
 public:
  // `object` must outlive the reader. `path` is the key path of the object inside the file
  // ("" for the top level, "StatDatas[2]" for an element).
  ConfigReader(const nlohmann::json& object, std::string source, std::string path = {});

  // Parses a whole file; its top level must be an object. Throws ConfigError.
  static nlohmann::json ParseFile(std::string_view text, const std::string& source);

  void Read(std::string_view key, bool& out);
  void Read(std::string_view key, int32_t& out);
  void Read(std::string_view key, uint32_t& out);
  void Read(std::string_view key, float& out);
  void Read(std::string_view key, std::string& out);
  // Two numbers, [x, y].
  void Read(std::string_view key, eng::Vec2& out);
  // A list of two-number points, [[x, y], ...].
  void Read(std::string_view key, std::vector<eng::Vec2>& out);
  // A stat's member name ("Luck").
  void Read(std::string_view key, HeroStat& out);
  // A language's name as the platform spells it ("German").
  void Read(std::string_view key, eng::SystemLanguage& out);
  void Read(std::string_view key, std::vector<std::string>& out);
  // A collision-layer mask: a list of layer names (["Harvestable"]), or the bits as a number.
  void ReadLayerMask(std::string_view key, uint32_t& out);

  // Object templates by their registered id (TemplateLibrary); an unknown id is an error.
  void ReadTemplate(std::string_view key, std::shared_ptr<const eng::Prefab>& out);
  void ReadTemplates(std::string_view key, std::vector<std::shared_ptr<const eng::Prefab>>& out);
  // A resource registered in memory under a path ("Icons/stat_hp"): `find` returns null when
  // nothing of that kind is registered there, which is an error. An empty text means none.
  template <class T>
  void ReadResource(std::string_view key, std::shared_ptr<T>& out,
                    const std::function<std::shared_ptr<T>(const std::string&)>& find) {
    std::string path;
    if (!Has(key)) return;
    Read(key, path);
    if (path.empty()) {
      out = nullptr;
      return;
    }
    out = find(path);
    if (!out) Fail(key, "nothing is registered at the resource path \"" + path + "\"");
  }

  // An array of objects: `each` reads one element through its own reader (unknown keys of the
  // element are refused after it returns).
  void ReadObjects(std::string_view key, const std::function<void(ConfigReader& item)>& each);

  bool Has(std::string_view key) const;
  // Throws a ConfigError for every key of the object that no Read/Has call asked for.
  void RejectUnknownKeys() const;

  [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

  const std::string& source() const { return source_; }
  // The full path of a key of this object ("StatDatas[2].Icon").
  std::string KeyPath(std::string_view key) const;

 private:
  const nlohmann::json* Field(std::string_view key) const;
  [[noreturn]] void Expected(std::string_view key, const char* what, const nlohmann::json& found) const;

  const nlohmann::json& object_;
  std::string source_;
  std::string path_;
  mutable std::vector<std::string> asked_;
};

// Parses a configuration file and hands its top-level object to `read`; keys `read` did not ask
// for are refused afterwards. Throws ConfigError.
void ReadConfigText(std::string_view text, const std::string& source, const std::function<void(ConfigReader&)>& read);

// A new asset of type T (which has `void Read(ConfigReader&)`) with the file's values over its
// defaults. Throws ConfigError.
template <class T>
std::shared_ptr<T> ReadConfigAsset(std::string_view text, const std::string& source) {
  auto asset = std::make_shared<T>();
  ReadConfigText(text, source, [&asset](ConfigReader& reader) { asset->Read(reader); });
  return asset;
}

}  // namespace game
