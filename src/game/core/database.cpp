#include "game/core/database.h"

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/platform/file_io.h"
#include "engine/platform/preferences.h"
#include "game/core/game_playtime_controller.h"
#include "game/core/save/json_writer.h"
#include "game/core/save/nrbf_save_file.h"
#include "game/core/save/utf8.h"

namespace game {

void Database::Initialize() { LoadFromStorage(); }

std::string Database::SavePath() { return eng::Application::persistentDataPath() + FILENAME; }

bool Database::IsPersisted(const std::string& key) const {
  auto it = runtimeData_.find(key);
  return it != runtimeData_.end() && it->second.persisted;
}

std::vector<std::string> Database::PersistedKeysWithPrefix(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (const Map::value_type* entry : saved_)
    if (entry->second.persisted && std::string_view(entry->first).starts_with(prefix)) keys.push_back(entry->first);
  return keys;
}

void Database::RemoveData(const std::string& key) {
  auto it = runtimeData_.find(key);
  if (it == runtimeData_.end()) return;
  // The pointer has to leave saved_ before the erase below destroys the entry it points to.
  if (it->second.persisted) std::erase(saved_, &*it);
  runtimeData_.erase(it);
}

void Database::ReportConversionFailure(const std::string& key, const std::string& error) {
  eng::Log::Error("Database: the value of \"" + key + "\" cannot be read as the kind asked for: " + error);
}

void Database::ReportTakenFromCopy(const std::string& key, const std::string& error) {
  eng::Log::Error("Database: the save file's value of \"" + key + "\" is damaged (" + error +
                  "); the preference-store copy's value is used");
}

void Database::ForgetCopyAtLoad() {
  copyAtLoad_.clear();
  copyAtLoadValues_.reset();
}

const DataValue* Database::CopyAtLoad(const std::string& key) {
  if (copyAtLoad_.empty()) return nullptr;
  if (!copyAtLoadValues_) {
    copyAtLoadValues_ = std::make_unique<Map>();
    std::string error;
    Map& values = *copyAtLoadValues_;
    if (!ParseSaveEntries(
            copyAtLoad_, [&](std::string&& k, JsonNode&& value) { values[std::move(k)].value = DataValue::FromLoaded(std::move(value)); },
            error))
      values.clear();  // a damaged copy has nothing to stand in with
  }
  auto it = copyAtLoadValues_->find(key);
  return it == copyAtLoadValues_->end() ? nullptr : &it->second.value;
}

std::string Database::SerializeSaveData() const {
  std::string out;
  // Room for the last text plus an eighth and 64 bytes: after a save of 8000 bytes it reserves
  // 9064, so modest growth needs no reallocation.
  out.reserve(lastTextSize_ + lastTextSize_ / 8 + 64);
  out += '{';
  for (const auto* entry : saved_) {
    // Taken before the comma, so cutting back to it removes the whole entry with its separator. A
    // size of 1 means only the opening brace is there, so the first entry kept gets no comma even
    // if earlier ones were left out.
    const size_t start = out.size();
    if (start > 1) out += ',';
    json::WriteString(out, entry->first);
    out += ":{\"value\":";
    entry->second.value.WriteJson(out);
    out += '}';
    // Text that is not UTF-8 (a key or string built from foreign bytes) would make the whole
    // save unreadable to the preference store: that one entry stays out of the save.
    if (!utf8::IsValid(std::string_view(out).substr(start))) {
      out.resize(start);
      eng::Log::Error("Database: \"" + utf8::Printable(entry->first) +
                      "\" is not saved: its key or text is not valid UTF-8");
    }
  }
  out += '}';
  lastTextSize_ = out.size();
  return out;
}

bool Database::LoadJsonText(std::string_view text, std::string& error) {
  ForgetCopyAtLoad();
  Map loaded;
  std::vector<Map::value_type*> order;
  bool ok = ParseSaveEntries(
      text,
      [&](std::string&& key, JsonNode&& value) {
        // A repeated key keeps its first place and its last value.
        auto [it, inserted] = loaded.try_emplace(std::move(key));
        it->second.value = DataValue::FromLoaded(std::move(value));
        if (inserted) {
          it->second.persisted = true;
          order.push_back(&*it);
        }
      },
      error);
  if (!ok) return false;
  runtimeData_ = std::move(loaded);
  saved_ = std::move(order);
  return true;
}

bool Database::LoadBinary() {
  const std::string path = SavePath();
  // A missing file is normal on a first start, so it is not logged.
  if (!eng::FileExists(path)) return false;
  auto bytes = eng::ReadFile(path);
  if (!bytes) {
    eng::Log::Error("Database: cannot read the save file " + path + "; using the preference-store copy");
    return false;
  }
  std::optional<std::string> jsonValue;
  std::string error;
  if (!nrbf::ReadSaveRuntimeData(*bytes, jsonValue, error)) {
    eng::Log::Error("Database: the save file " + path + " is damaged: " + error + "; using the preference-store copy");
    return false;
  }
  // An absent or empty text skips the parse and still counts as a successful read, so
  // LoadFromStorage then keeps its cleared store and does not turn to the preference copy.
  if (jsonValue && !jsonValue->empty() && !LoadJsonText(*jsonValue, error)) {
    eng::Log::Error("Database: the save text in " + path + " is damaged: " + error + "; using the preference-store copy");
    return false;
  }
  return true;
}

void Database::LoadFromStorage() {
  runtimeData_.clear();
  saved_.clear();
  ForgetCopyAtLoad();
  if (LoadBinary()) {
    // Kept as it is now: the first save replaces it with the file's text, bad values and all.
    copyAtLoad_ = eng::Preferences::GetString(PREFS_KEY, "");
    return;
  }
  const std::string copy = eng::Preferences::GetString(PREFS_KEY, "");
  if (copy.empty()) return;
  std::string error;
  if (!LoadJsonText(copy, error))
    eng::Log::Error("Database: the preference-store copy \"" + std::string(PREFS_KEY) + "\" in " + eng::Preferences::FilePath() +
                    " is damaged: " + error + "; starting with an empty store");
}

bool Database::WriteSaveFile(const std::string& jsonText) {
  return eng::WriteFileAtomic(SavePath(), nrbf::WriteSaveRuntimeData(std::string_view(jsonText)));
}

bool Database::SaveBinary() { return WriteSaveFile(SerializeSaveData()); }

bool Database::ForceWriteSave() {
  GamePlaytimeController::Instance().Save();
  if (onBeforeWrite) onBeforeWrite();
  // One serialisation serves both stores: the texts are the same.
  const std::string text = SerializeSaveData();
  const bool written = WriteSaveFile(text) && WritePreferenceCopy(text);
  if (written) saveFailureTold_ = false;
  saveFailing_ = !written;
  return written;
}

bool Database::TakeUntoldSaveFailure() {
  if (!saveFailing_ || saveFailureTold_) return false;
  saveFailureTold_ = true;
  return true;
}

bool Database::WritePreferenceCopy(const std::string& text) {
  // The file is already written: whatever the preference store refuses must not take the
  // game down with it.
  try {
    eng::Preferences::SetString(PREFS_KEY, text);
    if (eng::Preferences::Save()) return true;
    eng::Log::Error("Database: cannot write the preference store " + eng::Preferences::FilePath());
  } catch (const std::exception& e) {
    eng::Log::Error("Database: the preference store " + eng::Preferences::FilePath() + " refused the save copy: " + e.what());
  }
  return false;
}

void Database::ForceReadSave() { LoadFromStorage(); }

void Database::ForceResetSave() {
  // Erased progress must not come back through a stand-in value.
  ForgetCopyAtLoad();
  GamePlaytimeController::Instance().ResetPlaytime();
  for (auto* entry : saved_) entry->second.persisted = false;
  saved_.clear();
  eng::Preferences::DeleteAll();
  // Flushed now, so that a crash before the next save cannot bring the old progress back.
  try {
    if (!eng::Preferences::Save()) eng::Log::Error("Database: cannot write the preference store " + eng::Preferences::FilePath());
  } catch (const std::exception& e) {
    eng::Log::Error("Database: the preference store " + eng::Preferences::FilePath() + " could not be cleared: " + e.what());
  }
  eng::RemoveFile(SavePath());
}

}  // namespace game
