// DialogDataManager: the game's character dialogs, a configuration asset ("Config/DialogDataManager").
// A dialog is a list of pages, each a title and a text (localization keys) beside a portrait on
// the left or the right. Several entries may share an id; GetDialog picks one of them at random,
// so a story moment can have a few variations.
//
//   { "DialogDatas": [{ "Id": "Dialog_draw_0", "CacheCompletion": true, "PersistCompletion": true,
//       "Texts": [{ "Title": "Dialog.Name.Mentor", "Description": "Dialog.Draw0.Page1",
//                   "Character": "Portraits/mentor", "CharacterSide": "Left" }] }] }
//
// CacheCompletion: the dialog plays only once; PersistCompletion: that "once" survives restarts
// (without it the dialog plays again in the next run).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/scriptable_object.h"
#include "game/core/static_scriptable.h"
#include "game/data/localized_label.h"

namespace eng {
struct Sprite;
}

namespace game {

class ConfigReader;

enum class CharacterSide { Left = 0, Right = 1 };

struct DialogText {
  LocalizedStringAttribute Title;
  LocalizedStringAttribute Description;
  std::shared_ptr<eng::Sprite> Character;  // the portrait; none leaves the portrait empty
  game::CharacterSide CharacterSide = game::CharacterSide::Left;
};

struct DialogData {
  std::string Id;
  bool CacheCompletion = false;
  bool PersistCompletion = false;
  std::vector<DialogText> Texts;
};

class DialogDataManager : public StaticScriptable<DialogDataManager> {
 public:
  std::vector<DialogData> DialogDatas;

  // One of the entries with that id, chosen uniformly at random; null when there is none. The
  // entry lives as long as the asset.
  const DialogData* GetDialog(std::string_view id) const;

  // Reads "DialogDatas"; portraits are sprites registered in memory under their paths. Throws
  // ConfigError.
  void Read(ConfigReader& reader);
};

}  // namespace game
