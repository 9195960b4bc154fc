/*
 * Keeps the preferences as one JSON object in a function-local static, read from disk at the first
 * access. Getters and setters go through Loaded, which fills the store once; setters change memory
 * alone, and Save writes the whole object back. Unload drops the store, unsaved changes included.
 */
#include "engine/platform/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/file_io.h"

namespace eng {

namespace {

struct Store {
  bool loaded = false;
  bool dirty = false;
  nlohmann::json values = nlohmann::json::object();
};

Store& S() {
  static Store s;
  return s;
}

Store& Loaded() {
  Store& s = S();
  if (s.loaded) return s;
  // Set before the read, so a missing or damaged file is tried once and not on each access.
  s.loaded = true;
  s.dirty = false;
  s.values = nlohmann::json::object();
  std::string path = Preferences::FilePath();
  if (auto text = ReadFile(path)) {
    // With exceptions off, bad JSON yields a discarded value, which fails is_object just as a
    // valid array would.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) s.values = std::move(parsed);
    else Log::Error("Preference store " + path + " is damaged; starting empty");
  }
  return s;
}

}  // namespace

std::string Preferences::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

bool Preferences::HasKey(const std::string& key) { return Loaded().values.contains(key); }

std::string Preferences::GetString(const std::string& key, const std::string& def) {
  const auto& v = Loaded().values;
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : def;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  Store& s = Loaded();
  s.values[key] = value;
  s.dirty = true;
}

int Preferences::GetInt(const std::string& key, int def) {
  const auto& v = Loaded().values;
  auto it = v.find(key);
  // Also true for the unsigned form the parser gives non-negative numbers; a stored 2.5 gives def.
  return it != v.end() && it->is_number_integer() ? it->get<int>() : def;
}

void Preferences::SetInt(const std::string& key, int value) {
  Store& s = Loaded();
  s.values[key] = value;
  s.dirty = true;
}

float Preferences::GetFloat(const std::string& key, float def) {
  const auto& v = Loaded().values;
  auto it = v.find(key);
  // An integer does not count: 3 from SetInt gives def, while 3 from SetFloat is dumped as 3.0 and
  // stays a float.
  return it != v.end() && it->is_number_float() ? it->get<float>() : def;
}

void Preferences::SetFloat(const std::string& key, float value) {
  Store& s = Loaded();
  s.values[key] = static_cast<double>(value);
  s.dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
  Store& s = Loaded();
  if (s.values.erase(key) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
  Store& s = Loaded();
  s.values = nlohmann::json::object();
  s.dirty = true;
}

bool Preferences::Save() {
  Store& s = Loaded();
  if (!WriteFileAtomic(FilePath(), s.values.dump())) return false;
  s.dirty = false;
  return true;
}

void Preferences::Unload() { S() = Store(); }

}  // namespace eng
