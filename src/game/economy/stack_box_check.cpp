#include "game/economy/stack_box_check.h"

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/unique_id.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/prefab_config.h"
#include "game/economy/stack_box.h"

namespace game {

namespace {

void CheckBox(DataCheckReport& report, const std::string& where, const StackBox& box, const DataLoader& data) {
  auto problem = [&](const std::string& text) { report.problems.push_back(where + ": " + text); };
  if (!box.GetComponent<UniqueID>()) problem("a stack box needs a UniqueID for its save keys");
  if (box.MaxSize < 1) problem("MaxSize must be at least 1");
  if (box.MaxRows < 1 || box.MaxColumns < 1 || box.MaxFloor < 1) problem("MaxRows, MaxColumns and MaxFloor must be at least 1");
  if (!box.OfflineCollectProduceId.empty() && !data.GetItemData(box.OfflineCollectProduceId))
    problem("OfflineCollectProduceId \"" + box.OfflineCollectProduceId + "\" is not an item of ITEM_DATA");
}

}  // namespace

void CheckStackBoxTemplates(DataCheckReport& report, const PrefabConfig& prefabs, const DataLoader& data) {
  int boxes = 0;
  for (const PrefabMap& entry : prefabs.prefabs) {
    for (const auto& prefab : entry.prefabs) {
      if (!prefab || !*prefab) continue;
      eng::GameObject* go = eng::Instantiate(*prefab);
      if (const StackBox* box = go ? go->GetComponent<StackBox>() : nullptr) {
        ++boxes;
        CheckBox(report, ConfigLibrary::SourceName("PrefabConfig") + ": \"" + entry.id + "\"", *box, data);
      }
      if (go) eng::DestroyImmediate(go);
    }
  }
  report.checked.push_back(ConfigLibrary::SourceName("PrefabConfig") + ": " + std::to_string(boxes) + " stack box templates");
}

void CheckStackBoxScene(DataCheckReport& report, const std::string& sceneName, const DataLoader& data) {
  std::set<uint32_t> ids;
  const auto boxes = eng::FindObjectsOfType<StackBox>(true);
  for (const StackBox* box : boxes) {
    const std::string where = sceneName + ": stack box '" + box->gameObject()->name + "'";
    CheckBox(report, where, *box, data);
    const UniqueID* uid = box->GetComponent<UniqueID>();
    if (uid && !ids.insert(uid->ID()).second) report.problems.push_back(where + ": its UniqueID is used twice");
  }
  report.checked.push_back(sceneName + ": " + std::to_string(boxes.size()) + " stack boxes");
}

}  // namespace game
