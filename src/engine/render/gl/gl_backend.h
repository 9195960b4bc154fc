// The OpenGL backend: uploads textures and meshes on first use (and when their version changes)
// and replays draw lists and UI meshes. Desktop GL 3.3 core and OpenGL ES 3.0 run the same code.
#pragma once

#include <memory>

#include "engine/render/render_backend.h"

namespace eng::gl {

using ProcLoader = void* (*)(const char* name);

// Loads the entry points and builds the programs; null (with a logged reason) on failure.
// `gles`: the context is OpenGL ES (shaders get the ES version line).
std::unique_ptr<RenderBackend> CreateBackend(ProcLoader loader, bool gles);

}  // namespace eng::gl
