// The key-value preference store: a small file in the data directory, written atomically by Save().
// Values are strings, integers or floats; reading a key as another kind gives the default.
#pragma once

#include <string>

namespace eng {

class Preferences {
 public:
  static bool HasKey(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Flushes to disk; false when the file could not be written.
  static bool Save();

  // "<data directory>/prefs.json".
  static std::string FilePath();
  // Forgets the in-memory store; the next access reads the file again (a restart, in tests).
  static void Unload();
};

}  // namespace eng
