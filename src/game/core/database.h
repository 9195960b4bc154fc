// Database: the game's one persistent store, a process-wide map from string keys to typed values.
//
//   auto& db = Database::Instance();
//   db.SetData("sc_wallet", int64_t{120}, true);          // true: the key joins the persisted set
//   int64_t coins = db.GetData("sc_wallet", int64_t{0});
//   auto orders = db.GetData("b_order_7", std::make_shared<std::vector<Order>>());
//
// Everything is kept in memory; ForceWriteSave() writes the persisted keys at once to the save
// file (<data dir>/savefile.sav) and, as a copy, to the preference store ("save_runtime_data").
// At creation the store loads the save file or, when it is missing or damaged, the copy.
//
// Kinds: bool, int32_t, int64_t, float, double, std::string, eng::DateTime, and shared
// collections (std::shared_ptr<StringIntMap>, std::shared_ptr<std::vector<Record>> for records
// registered with SaveRecord). Collections are held by reference: changing one that was given to
// or got from the store changes the stored value, and the next save writes the change.
//
// Values loaded from storage are in their JSON-native form (whole numbers 64-bit, fractions
// double, objects and arrays as parsed trees) until the first typed read converts them once and
// stores the result. A value of the save file that cannot be read as the asked kind is damage:
// the preference-store copy's value stands in for it when that one reads (the file's other values
// stay), so the next save cannot overwrite a good copy with a default. Otherwise it logs an error
// and gives the default, leaving the stored value as it was.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "game/core/save/data_value.h"
#include "game/core/singleton.h"

namespace game {

class Database : public Singleton<Database> {
 public:
  static constexpr const char* FILENAME = "/savefile.sav";
  static constexpr const char* PREFS_KEY = "save_runtime_data";

  // Loads the save file, else the preference-store copy.
  void Initialize() override;

  // Sets the value in memory. `save` true adds the key to the persisted set; once persisted a key
  // stays so (a later `save` false only changes its value). Nothing is written to storage here.
  template <SaveValueKind T>
  void SetData(const std::string& key, const T& value, bool save) {
    auto [it, inserted] = runtimeData_.try_emplace(key);
    it->second.value.Assign(value);
    if (save && !it->second.persisted) {
      it->second.persisted = true;
      saved_.push_back(&*it);
    }
  }
  void SetData(const std::string& key, const char* value, bool save) { SetData(key, std::string(value), save); }

  template <SaveValueKind T>
  T GetData(const std::string& key, const T& defaultValue) {
    auto it = runtimeData_.find(key);
    if (it == runtimeData_.end()) return defaultValue;
    T out{};
    if (it->second.value.TryGet(out)) return out;
    std::string error;
    if (!it->second.value.ConvertTo(out, error)) {
      std::string ignored;
      const DataValue* copy = CopyAtLoad(key);
      if (!copy || !copy->ConvertTo(out, ignored)) {
        ReportConversionFailure(key, error);
        return defaultValue;
      }
      ReportTakenFromCopy(key, error);
    }
    SetData(key, out, it->second.persisted);
    return out;
  }
  std::string GetData(const std::string& key, const char* defaultValue) { return GetData(key, std::string(defaultValue)); }

  void RemoveData(const std::string& key);

  bool HasKey(const std::string& key) const { return runtimeData_.count(key) != 0; }
  bool IsPersisted(const std::string& key) const;
  // The persisted keys that start with `prefix`, in the order they joined the persisted set (for
  // tools that report progress, such as --progress; not for play).
  std::vector<std::string> PersistedKeysWithPrefix(std::string_view prefix) const;

  // Writes the persisted set to the save file (atomically: a temporary file beside it is flushed,
  // then renamed over it) and to the preference store. The play-time counter stores its value
  // first. False, with an error logged, when the file could not be written (the preference-store
  // copy is then left as it was) or when the preference store refused the copy; never throws.
  bool ForceWriteSave();
  // Called at the start of every ForceWriteSave, with the store holding what is about to be
  // written: a run that reports its progress at each save moment hooks in here.
  std::function<void()> onBeforeWrite;
  // True once after a write failed, until a later write succeeds: the player is told of a
  // failing save once, not at every save moment (the old save stays as it was meanwhile).
  bool TakeUntoldSaveFailure();
  // Forgets everything in memory and loads again as at creation.
  void ForceReadSave();
  // Erases all persisted progress: play time to 0, persisted set emptied, every preference-store
  // key deleted, save file removed. Values stay readable in memory for the rest of the session.
  void ForceResetSave();

  // The save file alone. LoadBinary() is true when the file existed and was read (also when its
  // text was empty); a damaged file logs an error and gives false.
  bool SaveBinary();
  bool LoadBinary();

  // The JSON text of the persisted set, as written to both stores. An entry whose key or text is
  // not valid UTF-8 is left out, with an error naming it.
  std::string SerializeSaveData() const;
  // Replaces the store's contents with a parsed JSON text (both sets). On failure the store is
  // left as it was and `error` names the place.
  bool LoadJsonText(std::string_view text, std::string& error);

  static std::string SavePath();

 private:
  struct Slot {
    DataValue value;
    bool persisted = false;
  };
  using Map = std::unordered_map<std::string, Slot>;

  void LoadFromStorage();
  bool WriteSaveFile(const std::string& jsonText);
  bool WritePreferenceCopy(const std::string& text);
  static void ReportConversionFailure(const std::string& key, const std::string& error);
  static void ReportTakenFromCopy(const std::string& key, const std::string& error);
  // The key's value in the preference-store copy as it was when the store loaded from the save
  // file; null when the store did not load from the file, or the copy lacks the key.
  const DataValue* CopyAtLoad(const std::string& key);
  void ForgetCopyAtLoad();

  Map runtimeData_;
  bool saveFailing_ = false;
  bool saveFailureTold_ = false;
  // Read when the store loads from the file (the first save replaces it); parsed on first need.
  std::string copyAtLoad_;
  std::unique_ptr<Map> copyAtLoadValues_;
  // The persisted keys in the order they joined the set: the member order of the save text.
  std::vector<Map::value_type*> saved_;
  mutable size_t lastTextSize_ = 0;
};

}  // namespace game
