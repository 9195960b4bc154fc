// Scene: a loaded set of objects with a name and a build index.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  // False inside the OnDestroy calls of the scene's unload (and of application quit).
  bool isLoaded = false;
  uint32_t handle = 0;

  bool operator==(const Scene& o) const { return handle == o.handle; }
};

}  // namespace eng
