// The OpenGL entry points the renderer uses, loaded at run time through a loader function
// (SDL_GL_GetProcAddress on the desktop). Only calls shared by desktop GL 3.3 core and
// OpenGL ES 3.0 are listed, so the same backend runs on phones. Include this only from render/gl.
#pragma once

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace eng::gl {

// X(name, pointer type) for every function we call.
#define GLYPHWARD_GL_FUNCTIONS(X)                                  \
  X(glActiveTexture, PFNGLACTIVETEXTUREPROC)                       \
  X(glAttachShader, PFNGLATTACHSHADERPROC)                         \
  X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)             \
  X(glBindBuffer, PFNGLBINDBUFFERPROC)                             \
  X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                   \
  X(glBindTexture, PFNGLBINDTEXTUREPROC)                           \
  X(glBindVertexArray, PFNGLBINDVERTEXARRAYPROC)                   \
  X(glBlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)               \
  X(glBufferData, PFNGLBUFFERDATAPROC)                             \
  X(glBufferSubData, PFNGLBUFFERSUBDATAPROC)                       \
  X(glClear, PFNGLCLEARPROC)                                       \
  X(glClearColor, PFNGLCLEARCOLORPROC)                             \
  X(glColorMask, PFNGLCOLORMASKPROC)                               \
  X(glCompileShader, PFNGLCOMPILESHADERPROC)                       \
  X(glCreateProgram, PFNGLCREATEPROGRAMPROC)                       \
  X(glCreateShader, PFNGLCREATESHADERPROC)                         \
  X(glCullFace, PFNGLCULLFACEPROC)                                 \
  X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                       \
  X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)                       \
  X(glDeleteShader, PFNGLDELETESHADERPROC)                         \
  X(glDeleteTextures, PFNGLDELETETEXTURESPROC)                     \
  X(glDeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)             \
  X(glDepthFunc, PFNGLDEPTHFUNCPROC)                               \
  X(glDepthMask, PFNGLDEPTHMASKPROC)                               \
  X(glDisable, PFNGLDISABLEPROC)                                   \
  X(glDrawElements, PFNGLDRAWELEMENTSPROC)                         \
  X(glEnable, PFNGLENABLEPROC)                                     \
  X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)   \
  X(glFinish, PFNGLFINISHPROC)                                     \
  X(glFrontFace, PFNGLFRONTFACEPROC)                               \
  X(glGenBuffers, PFNGLGENBUFFERSPROC)                             \
  X(glGenTextures, PFNGLGENTEXTURESPROC)                           \
  X(glGenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                   \
  X(glGenerateMipmap, PFNGLGENERATEMIPMAPPROC)                     \
  X(glGetError, PFNGLGETERRORPROC)                                 \
  X(glGetIntegerv, PFNGLGETINTEGERVPROC)                           \
  X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)               \
  X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                         \
  X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                 \
  X(glGetShaderiv, PFNGLGETSHADERIVPROC)                           \
  X(glGetString, PFNGLGETSTRINGPROC)                               \
  X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)             \
  X(glLinkProgram, PFNGLLINKPROGRAMPROC)                           \
  X(glPixelStorei, PFNGLPIXELSTOREIPROC)                           \
  X(glPolygonOffset, PFNGLPOLYGONOFFSETPROC)                       \
  X(glReadPixels, PFNGLREADPIXELSPROC)                             \
  X(glScissor, PFNGLSCISSORPROC)                                   \
  X(glShaderSource, PFNGLSHADERSOURCEPROC)                         \
  X(glTexImage2D, PFNGLTEXIMAGE2DPROC)                             \
  X(glTexParameteri, PFNGLTEXPARAMETERIPROC)                       \
  X(glUniform1f, PFNGLUNIFORM1FPROC)                               \
  X(glUniform1i, PFNGLUNIFORM1IPROC)                               \
  X(glUniform2f, PFNGLUNIFORM2FPROC)                               \
  X(glUniform3f, PFNGLUNIFORM3FPROC)                               \
  X(glUniform4f, PFNGLUNIFORM4FPROC)                               \
  X(glUniformMatrix3fv, PFNGLUNIFORMMATRIX3FVPROC)                 \
  X(glUniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                 \
  X(glUseProgram, PFNGLUSEPROGRAMPROC)                             \
  X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)           \
  X(glViewport, PFNGLVIEWPORTPROC)

#define GLYPHWARD_GL_DECLARE(name, type) extern type name;
GLYPHWARD_GL_FUNCTIONS(GLYPHWARD_GL_DECLARE)
#undef GLYPHWARD_GL_DECLARE

using ProcLoader = void* (*)(const char* name);

// Loads every entry point; false (with the missing name logged) when one is absent.
bool Load(ProcLoader loader);

}  // namespace eng::gl
