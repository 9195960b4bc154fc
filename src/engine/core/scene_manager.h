// Scenes registered by name with a build index; loads are deferred to the end of the frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"

namespace eng {

class SceneManager {
 public:
  struct Entry {
    std::string name;
    int buildIndex;
    SceneBuilder build;
  };

  // Registers a scene (usually from a static initialiser in content). A later registration of
  // the same name or index replaces the earlier one.
  static void Register(std::string name, int buildIndex, SceneBuilder build);
  static const Entry* Find(std::string_view name);
  static const Entry* Find(int buildIndex);
  static const std::vector<Entry>& entries();
  static int sceneCountInBuildSettings();

  // Requests a load at the end of this frame; false (with an error) for an unknown scene.
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  static Scene& GetActiveScene() { return Runtime::Get().activeScene(); }
  static Event<const Scene&>& sceneUnloaded() { return Runtime::Get().sceneUnloaded; }
};

}  // namespace eng
