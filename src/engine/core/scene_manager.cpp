/*
 * Keeps the table of known scenes, with at most one entry per name and per build index, sorted by
 * index. Content fills it through Register; LoadScene looks a scene up there and hands its build
 * index to the Runtime, which does the load later. An unknown scene is logged and refused before
 * any request is made.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

namespace {
// A local static is built on the first call, so static initialisers in other source files can
// register in whatever order they run.
std::vector<SceneManager::Entry>& Registry() {
  static std::vector<SceneManager::Entry> entries;
  return entries;
}
}  // namespace

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder build) {
  auto& reg = Registry();
  // Registering a name again replaces it; two different scenes on one build index is a content
  // mistake that would drop one of them without a trace, so it is said aloud.
  for (const Entry& e : reg)
    if (e.buildIndex == buildIndex && e.name != name)
      Log::Error("Scene '" + name + "' takes build index " + std::to_string(buildIndex) + " from '" + e.name +
                 "', which can no longer be loaded");
  // Both keys are matched, so one call can drop two entries: with A at 1 and B at 2, registering A
  // at 2 leaves just A at 2.
  std::erase_if(reg, [&](const Entry& e) { return e.name == name || e.buildIndex == buildIndex; });
  reg.push_back(Entry{std::move(name), buildIndex, std::move(build)});
  std::sort(reg.begin(), reg.end(), [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
}

// The result points into the vector, so a later Register can invalidate it.
const SceneManager::Entry* SceneManager::Find(std::string_view name) {
  for (const auto& e : Registry())
    if (e.name == name) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) {
  for (const auto& e : Registry())
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const std::vector<SceneManager::Entry>& SceneManager::entries() { return Registry(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

bool SceneManager::LoadScene(std::string_view name) {
  const Entry* e = Find(name);
  if (!e) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return false;
  }
  Runtime::Get().RequestSceneLoad(e->buildIndex);
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!Find(buildIndex)) {
    Log::Error("No scene with build index " + std::to_string(buildIndex));
    return false;
  }
  Runtime::Get().RequestSceneLoad(buildIndex);
  return true;
}

}  // namespace eng
