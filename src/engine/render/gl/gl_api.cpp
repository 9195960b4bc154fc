#include "engine/render/gl/internal/gl_api.h"

#include <string>

#include "engine/core/log.h"

namespace eng::gl {

#define GLYPHWARD_GL_DEFINE(name, type) type name = nullptr;
GLYPHWARD_GL_FUNCTIONS(GLYPHWARD_GL_DEFINE)
#undef GLYPHWARD_GL_DEFINE

bool Load(ProcLoader loader) {
  bool ok = true;
#define GLYPHWARD_GL_LOAD(fn, type)                                       \
  fn = reinterpret_cast<type>(loader(#fn));                               \
  if (!fn) {                                                              \
    Log::Error(std::string("OpenGL: missing entry point ") + #fn);        \
    ok = false;                                                           \
  }
  GLYPHWARD_GL_FUNCTIONS(GLYPHWARD_GL_LOAD)
#undef GLYPHWARD_GL_LOAD
  return ok;
}

}  // namespace eng::gl
