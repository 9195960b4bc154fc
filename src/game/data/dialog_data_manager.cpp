/*
 * Picks a dialog by id and fills the dialog list from configuration. Read builds the nested
 * records dialog by dialog and page by page, and GetDialog hands out pointers into that same list,
 * so a pointer taken earlier must not be used after another Read that holds "DialogDatas".
 */
#include "game/data/dialog_data_manager.h"

#include "engine/core/random.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "game/data/config_reader.h"

namespace game {

const DialogData* DialogDataManager::GetDialog(std::string_view id) const {
  // Counted first and picked second, so a look-up allocates nothing.
  int matches = 0;
  for (const DialogData& dialog : DialogDatas) matches += dialog.Id == id ? 1 : 0;
  if (matches == 0) return nullptr;
  // A single match needs no random draw.
  int pick = matches == 1 ? 0 : eng::Random::Range(0, matches);
  for (const DialogData& dialog : DialogDatas) {
    if (dialog.Id != id) continue;
    // Counts down over the matches: with three matches and a pick of 2, the first two lower it to
    // 1 and 0, and the third is returned.
    if (pick-- == 0) return &dialog;
  }
  return nullptr;
}

void DialogDataManager::Read(ConfigReader& r) {
  if (!r.Has("DialogDatas")) return;
  DialogDatas.clear();
  r.ReadObjects("DialogDatas", [this](ConfigReader& item) {
    // Built apart and moved in last, so a dialog that fails part-way is not added; the former list
    // is already gone by then.
    DialogData dialog;
    item.Read("Id", dialog.Id);
    if (dialog.Id.empty()) item.Fail("Id", "a dialog needs an id");
    item.Read("CacheCompletion", dialog.CacheCompletion);
    item.Read("PersistCompletion", dialog.PersistCompletion);
    item.ReadObjects("Texts", [&dialog](ConfigReader& page) {
      DialogText text;
      page.Read("Title", text.Title);
      page.Read("Description", text.Description);
      page.ReadResource<eng::Sprite>("Character", text.Character,
                                     [](const std::string& path) { return eng::Resources::Load<eng::Sprite>(path); });
      if (page.Has("CharacterSide")) {
        std::string side;
        page.Read("CharacterSide", side);
        if (side == "Left") text.CharacterSide = game::CharacterSide::Left;
        else if (side == "Right") text.CharacterSide = game::CharacterSide::Right;
        else page.Fail("CharacterSide", "expected Left or Right, found \"" + side + "\"");
      }
      dialog.Texts.push_back(std::move(text));
    });
    DialogDatas.push_back(std::move(dialog));
  });
}

}  // namespace game
