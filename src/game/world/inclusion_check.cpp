#include "game/world/inclusion_check.h"

#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "game/world/circle_inclusion_highlight_controller.h"
#include "game/world/unique_id_check.h"

namespace game {

void CheckInclusionScene(DataCheckReport& report, const std::string& scene,
                         const std::vector<const CircleInclusionHighlightController*>& inclusions, const DataLoader& data) {
  std::unordered_map<std::string, const eng::GameObject*> names;
  std::vector<std::string> problems;
  size_t checked = 0;
  for (const CircleInclusionHighlightController* inclusion : inclusions) {
    if (!inclusion) continue;
    const eng::GameObject* go = inclusion->gameObject();
    // Parts of the scene built on their own for other checks are switched off: only the scene counts.
    if (!go->activeInHierarchy()) continue;
    ++checked;
    const std::string where = scene + ": " + ScenePath(*go);
    const auto [it, fresh] = names.emplace(go->name, go);
    if (!fresh)
      report.problems.push_back(where + " and " + ScenePath(*it->second) + " are inclusion objects of one name \"" +
                                go->name + "\" (they would share the saved \"" +
                                CircleInclusionHighlightController::kIncludedPrefix + "\" key; name them \"" +
                                CircleInclusionHighlightController::kNamePrefix + "<uid>\")");
    problems.clear();
    inclusion->CheckDesign(problems, data);
    for (const std::string& p : problems) report.problems.push_back(where + ": " + p);
  }
  report.checked.push_back(scene + ": " + std::to_string(checked) + " inclusion objects");
}

}  // namespace game
