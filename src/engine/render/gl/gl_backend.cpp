#include "engine/render/gl/gl_backend.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/internal/gl_api.h"
#include "engine/render/gl/internal/gl_shaders.h"
#include "engine/render/internal/gpu_release.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_mesh.h"

namespace eng::gl {

namespace {

// Installed in GpuRelease by Init, so that code outside render/gl can free a texture without
// including the GL headers.
void ReleaseTexture(uint32_t handle) {
  GLuint id = handle;
  glDeleteTextures(1, &id);
}

// The counterpart of ReleaseTexture for the three objects that EnsureMesh creates. GL ignores a
// zero name in either delete call.
void ReleaseMesh(uint32_t vao, uint32_t vbo, uint32_t ibo) {
  GLuint va = vao, buffers[2] = {vbo, ibo};
  glDeleteVertexArrays(1, &va);
  glDeleteBuffers(2, buffers);
}

// A VAO with one vertex and one index buffer that are refilled every frame.
struct StreamBuffers {
  GLuint vao = 0, vbo = 0, ibo = 0;
  size_t vboBytes = 0, iboBytes = 0;

  // Copies new data over the start of both buffers and leaves the VAO bound. The VAO is bound
  // first because the index buffer binding belongs to it; otherwise the bind below would alter
  // whichever VAO was current.
  void Upload(const void* vertices, size_t vertexBytes, const void* indices, size_t indexBytes) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (vertexBytes > vboBytes) {
      // Storage at least doubles when it must grow, so slowly rising sizes seldom reallocate: with
      // 1000 bytes held, a need of 1200 gives 2000 and a need of 5000 gives 5000. Reallocation
      // drops the old contents, which is fine because the new data is written from offset 0.
      vboBytes = std::max(vertexBytes, vboBytes * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    if (indexBytes > iboBytes) {
      iboBytes = std::max(indexBytes, iboBytes * 2);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices);
  }
};

// The offset is in bytes into the buffer bound to GL_ARRAY_BUFFER at the time of the call, passed
// as a pointer because GL's signature asks for one. The VAO records that buffer, so both must be
// bound beforehand.
void Attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

struct AttributeLayout {
  GLint size;
  size_t offset;
};

// Attribute locations follow the position in the list, from 0 up, so reordering the entries
// changes which shader input receives which field. No storage is allocated here; the first Upload
// does that, as the byte counts start at 0.
void CreateStream(StreamBuffers& s, GLsizei stride, std::initializer_list<AttributeLayout> attributes) {
  glGenVertexArrays(1, &s.vao);
  glGenBuffers(1, &s.vbo);
  glGenBuffers(1, &s.ibo);
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  GLuint index = 0;
  for (const AttributeLayout& a : attributes) Attribute(index++, a.size, stride, a.offset);
  // Unbound so that a later index buffer bind cannot change this VAO by accident.
  glBindVertexArray(0);
}

class GlBackend final : public RenderBackend {
 public:
  explicit GlBackend(bool gles) : gles_(gles) {}
  ~GlBackend() override {
    // The hooks are cleared before the GL objects go, so nothing can call into this backend's
    // release functions afterwards. Context 0 is a value Init does not hand out, since it
    // increments before use and starts with 1.
    GpuRelease::texture = nullptr;
    GpuRelease::mesh = nullptr;
    GpuRelease::context = 0;
    DestroyPrograms(programs_);
    for (StreamBuffers* s : {&dynamic_, &ui_}) {
      // The names are still 0 when Init failed before creating the streams, and GL ignores deletes
      // of 0.
      glDeleteVertexArrays(1, &s->vao);
      GLuint b[2] = {s->vbo, s->ibo};
      glDeleteBuffers(2, b);
    }
  }

  bool Init() {
    if (!BuildPrograms(gles_, programs_)) return false;
    GpuRelease::texture = &ReleaseTexture;
    GpuRelease::mesh = &ReleaseMesh;
    // Static, so the count carries on across backends in one process. Textures and meshes are
    // stamped with this number on upload, and a stamp from an earlier context marks their handles
    // as unusable in the new one.
    static uint32_t lastContext = 0;
    GpuRelease::context = ++lastContext;

    CreateStream(dynamic_, sizeof(DynamicVertex),
                 {{3, offsetof(DynamicVertex, position)},
                  {2, offsetof(DynamicVertex, uv)},
                  {4, offsetof(DynamicVertex, color)},
                  {4, offsetof(DynamicVertex, overlay)}});
    CreateStream(ui_, sizeof(UiVertex),
                 {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)}, {4, offsetof(UiVertex, color)}});

    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which std::string cannot be built from, hence the question
    // marks.
    Log::Info(std::string("OpenGL: ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));
    return true;
  }

  void BeginFrame(int width, int height, int frameX, int frameY) override {
    stats_ = RenderStats{};
    width_ = width;
    height_ = height;
    frameX_ = frameX;
    frameY_ = frameY;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Our meshes wind so that front faces are clockwise on screen (see mesh.h).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
  }

  // One camera: its screen area cleared, the frame's streamed geometry uploaded, then every batch
  // in the draw list's order with the program it needs.
  void DrawCamera(const Camera& camera, const DrawList& list) override {
    if (!ClearCameraArea(camera)) return;
    glEnable(GL_DEPTH_TEST);
    // With less-or-equal, a later batch at exactly the same depth still draws over an earlier one.
    glDepthFunc(GL_LEQUAL);
    if (!list.vertices.empty())
      dynamic_.Upload(list.vertices.data(), list.vertices.size() * sizeof(DynamicVertex), list.indices.data(),
                      list.indices.size() * sizeof(uint32_t));
    // Starts at None for each camera, which forces the first batch to select its program and send
    // this camera's matrices again.
    Bound bound = Bound::None;
    for (const DrawBatch& b : list.batches) {
      ApplyBatchState(b);
      if (b.kind == BatchKind::Mesh) DrawMeshBatch(list, b, bound);
      else DrawStreamedBatch(list, b, bound);
    }
    RestoreDefaultState();
  }

  void DrawUi(const UiMesh& mesh, int width, int height) override {
    if (mesh.batches.empty() || mesh.indices.empty()) return;
    glViewport(frameX_, frameY_, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    SetBlend(BlendMode::Alpha);
    ui_.Upload(mesh.vertices.data(), mesh.vertices.size() * sizeof(UiVertex), mesh.indices.data(),
               mesh.indices.size() * sizeof(uint32_t));
    const UiProgram& up = programs_.ui;
    glUseProgram(up.id);
    Mat4 projection = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    glUniformMatrix4fv(up.projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(up.tex, 0);
    for (const UiBatch& b : mesh.batches) {
      if (b.indexCount == 0) continue;
      if (b.clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(b.clipRect.x) + frameX_, static_cast<GLint>(b.clipRect.y) + frameY_,
                  static_cast<GLsizei>(std::max(0.0f, b.clipRect.width)), static_cast<GLsizei>(std::max(0.0f, b.clipRect.height)));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glUniform1i(up.alphaOnly, b.alphaTexture ? 1 : 0);
      BindTexture(b.texture);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
      stats_.drawCalls++;
      stats_.triangles += static_cast<int>(b.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
  }

  bool ReadPixels(Image& out) override {
    // The size comes from the last BeginFrame, so this fails until a frame has begun. Rows arrive
    // bottom row first, as glReadPixels delivers them.
    if (width_ <= 0 || height_ <= 0) return false;
    glFinish();
    out = Image(width_, height_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // The window has no use for alpha; a screenshot should be opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
  }

  RenderStats stats() const override { return stats_; }

 private:
  enum class Bound { None, Mesh, Dynamic };  // the program the last batch left in use

  // Sets the viewport to the camera's rect and clears it as the camera asks; false when the
  // rect is empty.
  bool ClearCameraArea(const Camera& camera) {
    Rect px = camera.pixelRect();
    GLint x = static_cast<GLint>(px.x) + frameX_, y = static_cast<GLint>(px.y) + frameY_;
    GLsizei w = static_cast<GLsizei>(px.width), h = static_cast<GLsizei>(px.height);
    if (w <= 0 || h <= 0) return false;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    return true;
  }

  // Blend and colour mask go through their cached values; the depth mask is set every time because
  // other methods change it directly.
  void ApplyBatchState(const DrawBatch& b) {
    SetBlend(b.blend);
    glDepthMask(b.depthWrite ? GL_TRUE : GL_FALSE);
    if (b.colorWrite != colorWrite_) {
      colorWrite_ = b.colorWrite;
      GLboolean on = colorWrite_ ? GL_TRUE : GL_FALSE;
      glColorMask(on, on, on, on);
    }
  }

  // Sends the values shared by all meshes of one camera. They stay in the program, so this runs
  // only when the previous batch used another one.
  void UseMeshProgram(const DrawList& list) {
    const MeshProgram& mp = programs_.mesh;
    const LightingSettings& light = RenderSettings::current;
    glUseProgram(mp.id);
    glUniformMatrix4fv(mp.viewProj, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
    glUniform3f(mp.lightDir, light.lightDirection.x, light.lightDirection.y, light.lightDirection.z);
    glUniform3f(mp.lightColor, light.lightColor.r, light.lightColor.g, light.lightColor.b);
    glUniform3f(mp.shade, light.shadeColor.r, light.shadeColor.g, light.shadeColor.b);
    glUniform1f(mp.rim, light.rimStrength);
    glUniform3f(mp.viewDir, list.cameraForward.x, list.cameraForward.y, list.cameraForward.z);
    glUniform3f(mp.cameraPos, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
    glUniform1i(mp.ortho, list.orthographic ? 1 : 0);
    glUniform1i(mp.tex, 0);
  }

  // A mesh of its own, with its model matrix and material values.
  void DrawMeshBatch(const DrawList& list, const DrawBatch& b, Bound& bound) {
    const DrawItem& it = list.items[b.item];
    Mesh* mesh = const_cast<Mesh*>(it.mesh);
    // Must come before the program switch: a mesh with nothing to upload is skipped with the bound
    // state untouched. When it succeeds, bound ends as Mesh, so the next streamed batch binds its
    // own VAO again.
    if (!EnsureMesh(*mesh)) return;
    if (bound != Bound::Mesh) {
      UseMeshProgram(list);
      bound = Bound::Mesh;
    }
    const MeshProgram& mp = programs_.mesh;
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    const DrawParams& p = it.params;
    // Keeps normals perpendicular to the surface under uneven scale: a model scaled by (2, 1, 1)
    // gives normals scaled by (0.5, 1, 1).
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(it.model));
    glUniformMatrix4fv(mp.model, 1, GL_FALSE, glm::value_ptr(it.model));
    glUniformMatrix3fv(mp.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(mp.mainTexST, p.mainTexST.x, p.mainTexST.y, p.mainTexST.z, p.mainTexST.w);
    glUniform4f(mp.color, p.color.r, p.color.g, p.color.b, p.color.a);
    glUniform1f(mp.shn, it.material->shader == ShaderKind::Toon ? p.shnIntense : 0.0f);
    glUniform1i(mp.lit, it.material->shader == ShaderKind::Toon ? 1 : 0);
    BindTexture(b.texture);
    glBindVertexArray(mesh->gpuVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    stats_.drawCalls++;
    stats_.triangles += static_cast<int>(mesh->indices.size() / 3);
  }

  // A range of the frame's streamed geometry (sprites, particles, lines, blob shadows).
  void DrawStreamedBatch(const DrawList& list, const DrawBatch& b, Bound& bound) {
    if (bound != Bound::Dynamic) {
      const DynamicProgram& dp = programs_.dynamic;
      glUseProgram(dp.id);
      glUniformMatrix4fv(dp.viewProj, 1, GL_FALSE, glm::value_ptr(list.viewProjection));
      glUniform1i(dp.tex, 0);
      glBindVertexArray(dynamic_.vao);
      bound = Bound::Dynamic;
    }
    // Culling is off, so streamed quads show from both sides whatever their winding.
    glDisable(GL_CULL_FACE);
    if (b.shadow) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Negative offsets pull the shadow towards the viewer in depth, so it wins against the
      // surface it lies on instead of flickering with it.
      glPolygonOffset(-1.0f, -4.0f);
    } else {
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    BindTexture(b.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
    stats_.drawCalls++;
    stats_.triangles += static_cast<int>(b.indexCount / 3);
  }

  // Brings back what later clears and draws rely on. The colour mask is reset together with its
  // mirror; resetting only one would make ApplyBatchState skip a change it needs.
  void RestoreDefaultState() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    if (!colorWrite_) {
      colorWrite_ = true;
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glBindVertexArray(0);
  }

  void SetBlend(BlendMode mode) {
    // The early return is right only while blend_ matches GL. It starts as Opaque, which equals a
    // new context's state with blending disabled.
    if (mode == blend_) return;
    blend_ = mode;
    if (mode == BlendMode::Opaque) {
      glDisable(GL_BLEND);
      return;
    }
    glEnable(GL_BLEND);
    // For a source of 0.8 at alpha 0.5 over 0.2, additive gives 0.4 + 0.2 = 0.6 and normal
    // blending gives 0.4 + 0.1 = 0.5. Additive leaves the target's alpha as it was.
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  void BindTexture(const Texture* texture) {
    // A batch without a texture samples white, so the shader needs no untextured variant.
    if (!texture) texture = RenderSettings::WhiteTexture().get();
    Texture* t = const_cast<Texture*>(texture);
    // Uploads on first use, after a context change, or when the image's version has moved on. The
    // const_cast is needed because the GPU handle and version are stored in the texture itself.
    if (!GpuRelease::Live(t->gpuContext) || t->gpuVersion != t->version) Upload(*t);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->gpuHandle);
  }

  void Upload(Texture& t) {
    if (t.gpuHandle == 0 || !GpuRelease::Live(t.gpuContext)) {
      GLuint id = 0;
      glGenTextures(1, &id);
      t.gpuHandle = id;
      t.gpuContext = GpuRelease::context;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
    const Image& img = t.image();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.empty() ? nullptr : img.rgba.data());
    const bool smooth = t.filter == FilterMode::Bilinear;
    const bool mipmapped = smooth && t.mipmapped;
    if (mipmapped) {
      // Mips made on the CPU (or read from the asset cache with the picture): a software GPU
      // makes them through a shader it first has to compile, tens of milliseconds at start.
      std::vector<Image> made;
      const std::vector<Image>& mips = t.mips().empty() ? (made = BuildMips(img)) : t.mips();
      GLint level = 1;
      for (const Image& mip : mips)
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     mip.rgba.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    GLint wrap = t.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.gpuVersion = t.version;
  }

  // Returns true when the mesh is ready to draw. An edited mesh that is now empty returns false
  // and keeps its old GPU buffers, which are then not drawn.
  bool EnsureMesh(Mesh& m) {
    const bool live = m.gpuVao != 0 && GpuRelease::Live(m.gpuContext);
    if (live && m.gpuVersion == m.version) return true;
    if (m.vertices.empty() || m.indices.empty()) return false;
    if (!live) {
      GLuint vao = 0, buffers[2] = {0, 0};
      glGenVertexArrays(1, &vao);
      glGenBuffers(2, buffers);
      m.gpuVao = vao;
      m.gpuVbo = buffers[0];
      m.gpuIbo = buffers[1];
      m.gpuContext = GpuRelease::context;
      glBindVertexArray(vao);
      glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIbo);
      const GLsizei s = sizeof(MeshVertex);
      // Recorded once in the VAO. Later versions only refill the same buffers, so the attribute
      // setup stays valid.
      Attribute(0, 3, s, offsetof(MeshVertex, position));
      Attribute(1, 3, s, offsetof(MeshVertex, normal));
      Attribute(2, 2, s, offsetof(MeshVertex, uv));
    } else {
      glBindVertexArray(m.gpuVao);
      glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    m.gpuVersion = m.version;
    return true;
  }

  bool gles_;
  Programs programs_;
  StreamBuffers dynamic_, ui_;
  BlendMode blend_ = BlendMode::Opaque;
  bool colorWrite_ = true;
  RenderStats stats_;
  int width_ = 0, height_ = 0;     // the window
  int frameX_ = 0, frameY_ = 0;     // where the game's frame sits in it
};

}  // namespace

// Load must succeed first, since Init already calls through the loaded pointers. Returns null when
// an entry point is missing or the shader programs fail to build; in the second case the half-made
// backend is destroyed on return.
std::unique_ptr<RenderBackend> CreateBackend(ProcLoader loader, bool gles) {
  if (!Load(loader)) return nullptr;
  auto backend = std::make_unique<GlBackend>(gles);
  if (!backend->Init()) return nullptr;
  return backend;
}

}  // namespace eng::gl
