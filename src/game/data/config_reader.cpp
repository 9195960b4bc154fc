#include "game/data/config_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/physics/layer_mask.h"
#include "game/data/config_error.h"
#include "game/data/template_library.h"

namespace game {

namespace {

using json = nlohmann::json;

// The offending value as the designer wrote it, shortened for one error line.
std::string Shown(const json& value) {
  // The `replace` handler keeps dump from throwing on invalid UTF-8, which would hide the real
  // error. A 60-byte value is then cut to 45 bytes plus "...", 48 in all.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > 48) text = text.substr(0, 45) + "...";
  return text;
}

std::string StatNames() {
  std::string names;
  for (HeroStat stat : kAllHeroStats) names += (names.empty() ? "" : ", ") + std::string(HeroStatName(stat));
  return names;
}

// Language names are searched from value 0 up to Czech; a language with a higher value would be
// refused until this bound is moved.
constexpr int kLanguageCount = static_cast<int>(eng::SystemLanguage::Czech) + 1;

void LineAndColumn(std::string_view text, size_t byte, int& line, int& column) {
  line = 1;
  column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// A JSON number that a float holds (a double beyond it would turn into infinity).
bool IsFloat(const json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool IsPoint(const json& v) { return v.is_array() && v.size() == 2 && IsFloat(v[0]) && IsFloat(v[1]); }

eng::Vec2 PointOf(const json& v) { return eng::Vec2(static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())); }

// Builds the document as json::parse does, but keeps the place of every error: nlohmann raises
// a number beyond a double's range (1e999) as out_of_range, which has no place of its own, and
// only a parse handler is told where in the text the parser stood.
class PlacedDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  using json_sax_dom_parser::json_sax_dom_parser;
  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& e) {
    errorAt = position;
    error = e.what();
    return false;
  }
  std::size_t errorAt = 0;
  std::string error;
};

// nlohmann's message without its own label ("[json.exception.parse_error.101] parse error at
// line 1, column 5: ") or position.
std::string Problem(const std::string& what) {
  size_t at = what.find("parse error");
  size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
  if (colon != std::string::npos) return what.substr(colon + 2);
  size_t label = what.rfind("] ", what.find(' '));
  return label == std::string::npos ? what : what.substr(label + 2);
}

}  // namespace

ConfigReader::ConfigReader(const json& object, std::string source, std::string path)
    : object_(object), source_(std::move(source)), path_(std::move(path)) {}

json ConfigReader::ParseFile(std::string_view text, const std::string& source) {
  json parsed;
  PlacedDomParser parser(parsed);
  if (!json::sax_parse(text.begin(), text.end(), &parser)) {
    // nlohmann reports the byte after the bad token (so the column is the token's last character).
    int line = 0, column = 0;
    LineAndColumn(text, parser.errorAt > 0 ? parser.errorAt - 1 : 0, line, column);
    throw ConfigError(source, line, column, Problem(parser.error));
  }
  if (!parsed.is_object())
    throw ConfigError(source, "", "expected an object ({ ... }) at the top level, found " + Shown(parsed));
  return parsed;
}

// Inside the item "StatDatas[2]" the key "HeroStat" gives "StatDatas[2].HeroStat"; at the top
// level the key stands alone.
std::string ConfigReader::KeyPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

// Always throws. The Read methods rely on this and go on without a return after Fail or Expected.
void ConfigReader::Fail(std::string_view key, const std::string& problem) const {
  throw ConfigError(source_, KeyPath(key), problem);
}

void ConfigReader::Expected(std::string_view key, const char* what, const json& found) const {
  Fail(key, std::string("expected ") + what + ", found " + Shown(found));
}

// Notes the key even when it is absent, which is how an optional key becomes a known one. An
// explicit null counts as absent.
const json* ConfigReader::Field(std::string_view key) const {
  if (std::find(asked_.begin(), asked_.end(), key) == asked_.end()) asked_.emplace_back(key);
  auto it = object_.find(key);
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

bool ConfigReader::Has(std::string_view key) const { return Field(key) != nullptr; }

// Call it after all reads, since a key not yet asked for counts as unknown. Keys that start with
// '_' are let through, which leaves room for notes in the files.
void ConfigReader::RejectUnknownKeys() const {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '_') continue;
    if (std::find(asked_.begin(), asked_.end(), key) == asked_.end())
      Fail(key, "unknown key (misspelt, or a field this asset does not have)");
  }
}

void ConfigReader::Read(std::string_view key, bool& out) {
  const json* v = Field(key);
  // A missing key leaves `out` untouched, so the value the asset was constructed with serves as
  // the default; the other overloads do the same.
  if (!v) return;
  if (!v->is_boolean()) Expected(key, "true or false", *v);
  out = v->get<bool>();
}

void ConfigReader::Read(std::string_view key, int32_t& out) {
  const json* v = Field(key);
  if (!v) return;
  // The JSON type decides, not the value: 3.0 is stored as a floating-point number and refused.
  if (!v->is_number_integer()) Expected(key, "a whole number", *v);
  // The parser stores non-negative whole numbers as unsigned. They are compared as such because
  // 18446744073709551615 read as int64_t would turn into -1 and pass the range check below.
  if (v->is_number_unsigned()) {
    uint64_t u = v->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Expected(key, "a 32-bit whole number", *v);
    out = static_cast<int32_t>(u);
    return;
  }
  int64_t i = v->get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
    Expected(key, "a 32-bit whole number", *v);
  out = static_cast<int32_t>(i);
}

void ConfigReader::Read(std::string_view key, uint32_t& out) {
  const json* v = Field(key);
  if (!v) return;
  // Negative numbers are stored as signed, so the type test alone refuses -1.
  if (!v->is_number_unsigned() || v->get<uint64_t>() > std::numeric_limits<uint32_t>::max())
    Expected(key, "a whole number from 0 to 4294967295", *v);
  out = static_cast<uint32_t>(v->get<uint64_t>());
}

void ConfigReader::Read(std::string_view key, float& out) {
  const json* v = Field(key);
  if (!v) return;
  if (!v->is_number()) Expected(key, "a number", *v);
  if (!IsFloat(*v)) Expected(key, "a number within the range of a float", *v);
  out = static_cast<float>(v->get<double>());
}

void ConfigReader::Read(std::string_view key, std::string& out) {
  const json* v = Field(key);
  if (!v) return;
  if (!v->is_string()) Expected(key, "a text in double quotes", *v);
  out = v->get<std::string>();
}

void ConfigReader::Read(std::string_view key, eng::Vec2& out) {
  const json* v = Field(key);
  if (!v) return;
  if (!IsPoint(*v)) Expected(key, "two numbers within the range of a float, [x, y]", *v);
  out = PointOf(*v);
}

void ConfigReader::Read(std::string_view key, std::vector<eng::Vec2>& out) {
  const json* v = Field(key);
  if (!v) return;
  if (!v->is_array()) Expected(key, "a list of points, [[x, y], ...]", *v);
  std::vector<eng::Vec2> points;
  points.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    const json& p = (*v)[i];
    if (!IsPoint(p))
      throw ConfigError(source_, KeyPath(key) + "[" + std::to_string(i) + "]",
                        "expected two numbers within the range of a float, [x, y], found " + Shown(p));
    points.push_back(PointOf(p));
  }
  out = std::move(points);
}

void ConfigReader::Read(std::string_view key, HeroStat& out) {
  const json* v = Field(key);
  if (!v) return;
  std::optional<HeroStat> stat;
  if (v->is_string()) stat = ParseHeroStat(v->get<std::string>());
  // A value that is not a string and a name that is not a stat both leave `stat` empty and get the
  // same message, which lists the valid names.
  if (!stat) Fail(key, "expected one of " + StatNames() + ", found " + Shown(*v));
  out = *stat;
}

void ConfigReader::Read(std::string_view key, eng::SystemLanguage& out) {
  const json* v = Field(key);
  if (!v) return;
  if (v->is_string()) {
    const std::string name = v->get<std::string>();
    for (int i = 0; i < kLanguageCount; ++i) {
      auto language = static_cast<eng::SystemLanguage>(i);
      // The comparison is exact, including letter case, so "english" is refused where "English" is
      // accepted.
      if (name == eng::LanguageName(language)) {
        out = language;
        return;
      }
    }
  }
  Expected(key, "a language name such as \"English\" or \"German\"", *v);
}

void ConfigReader::Read(std::string_view key, std::vector<std::string>& out) {
  const json* v = Field(key);
  if (!v) return;
  if (!v->is_array()) Expected(key, "a list of texts", *v);
  std::vector<std::string> items;
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_string()) Expected(std::string(key) + "[" + std::to_string(i) + "]", "a text in double quotes", (*v)[i]);
    items.push_back((*v)[i].get<std::string>());
  }
  out = std::move(items);
}

void ConfigReader::ReadLayerMask(std::string_view key, uint32_t& out) {
  const json* v = Field(key);
  if (!v) return;
  if (v->is_number_unsigned()) {
    Read(key, out);
    return;
  }
  if (!v->is_array()) Expected(key, "a list of layer names, or a whole number from 0 to 4294967295", *v);
  uint32_t mask = 0;
  for (size_t i = 0; i < v->size(); ++i) {
    const json& item = (*v)[i];
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!item.is_string()) Expected(where, "a layer name in double quotes", item);
    const int layer = eng::LayerMask::NameToLayer(item.get<std::string>());
    if (layer < 0) Expected(where, "the name of a layer", item);
    mask |= eng::LayerMask::Bit(layer);
  }
  out = mask;
}

// There are three outcomes besides an error: an absent key keeps the present template, an empty
// text clears it, and an id replaces it.
void ConfigReader::ReadTemplate(std::string_view key, std::shared_ptr<const eng::Prefab>& out) {
  std::string id;
  if (!Has(key)) return;
  Read(key, id);
  if (id.empty()) {
    out = nullptr;
    return;
  }
  out = TemplateLibrary::Find(id);
  if (!out) Fail(key, "no template with the id \"" + id + "\" is registered");
}

void ConfigReader::ReadTemplates(std::string_view key, std::vector<std::shared_ptr<const eng::Prefab>>& out) {
  std::vector<std::string> ids;
  if (!Has(key)) return;
  Read(key, ids);
  std::vector<std::shared_ptr<const eng::Prefab>> templates;
  // An empty id has no special meaning in a list; it is looked up like the others. The first id
  // not found throws before `out` changes.
  for (size_t i = 0; i < ids.size(); ++i) {
    auto found = TemplateLibrary::Find(ids[i]);
    if (!found) Fail(std::string(key) + "[" + std::to_string(i) + "]", "no template with the id \"" + ids[i] + "\" is registered");
    templates.push_back(std::move(found));
  }
  out = std::move(templates);
}

// Items are handed over one at a time, so what `each` stored for earlier items stays when a later
// one throws; the caller must discard it if it wants all or nothing.
void ConfigReader::ReadObjects(std::string_view key, const std::function<void(ConfigReader& item)>& each) {
  const json* v = Field(key);
  if (!v) return;
  if (!v->is_array()) Expected(key, "a list of objects, [{ ... }, ...]", *v);
  for (size_t i = 0; i < v->size(); ++i) {
    const std::string itemPath = KeyPath(key) + "[" + std::to_string(i) + "]";
    if (!(*v)[i].is_object())
      throw ConfigError(source_, itemPath, "expected an object ({ ... }), found " + Shown((*v)[i]));
    ConfigReader item((*v)[i], source_, itemPath);
    each(item);
    // The notes are per item, so `each` must ask for its optional keys in each item, even where it
    // does not need the value.
    item.RejectUnknownKeys();
  }
}

// The unknown-key check here covers the top level; ReadObjects has already done it for each nested
// item. `read` must therefore ask for all the top-level keys it accepts before it returns.
void ReadConfigText(std::string_view text, const std::string& source, const std::function<void(ConfigReader&)>& read) {
  const json parsed = ConfigReader::ParseFile(text, source);
  ConfigReader reader(parsed, source);
  read(reader);
  reader.RejectUnknownKeys();
}

}  // namespace game
