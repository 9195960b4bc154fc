// The shader programs of the GL backend. Each source is written once in the subset shared by
// GLSL 3.30 core and GLSL ES 3.00; a version line (and, for ES, a float precision) is prefixed
// when compiling.
#pragma once

#include "engine/render/gl/internal/gl_api.h"

namespace eng::gl {

// Meshes: unlit or toon-lit, with the "_ShnIntense" flash.
struct MeshProgram {
  GLuint id = 0;
  GLint model = -1, viewProj = -1, normalMatrix = -1, mainTexST = -1, color = -1, shn = -1, lit = -1;
  GLint lightDir = -1, lightColor = -1, shade = -1, rim = -1, viewDir = -1, cameraPos = -1, ortho = -1, tex = -1;
};

// World-space dynamic geometry (sprites, lines, particles, shadows) with colour and overlay.
struct DynamicProgram {
  GLuint id = 0;
  GLint viewProj = -1, tex = -1;
};

// Screen-space UI.
struct UiProgram {
  GLuint id = 0;
  GLint projection = -1, tex = -1, alphaOnly = -1;
};

struct Programs {
  MeshProgram mesh;
  DynamicProgram dynamic;
  UiProgram ui;
};

// Compiles and links every program; false (with the compiler's log) on failure.
bool BuildPrograms(bool gles, Programs& out);
void DestroyPrograms(Programs& programs);

}  // namespace eng::gl
