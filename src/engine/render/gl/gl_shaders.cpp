#include "engine/render/gl/internal/gl_shaders.h"

#include <string>

#include "engine/core/log.h"

namespace eng::gl {

namespace {

// Positions go through world space so the fragment stage can work out the direction to the eye.
// Texture coordinates are scaled by xy and shifted by zw: with uMainTexST = (2, 2, 0.5, 0), u =
// 0.25 becomes 0.25 * 2 + 0.5 = 1.0.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uMainTexST;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  gl_Position = uViewProj * world;
}
)";

// Toon: two tones split at the terminator with a soft edge, a faint highlight band and a rim.
// The flash mixes towards white so a hit reads on any base colour.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform float uShn;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uShade;
uniform float uRim;
uniform vec3 uViewDir;
uniform vec3 uCameraPos;
uniform int uOrtho;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 base = texture(uTex, vUv) * uColor;
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    float ndl = dot(n, -uLightDir);
    // Lit faces still step a little with the angle, so the top of a box reads apart from its side.
    float band = smoothstep(-0.02, 0.06, ndl);
    float lit = 0.8 + 0.2 * clamp(ndl, 0.0, 1.0);
    float highlight = smoothstep(0.9, 0.95, ndl) * 0.05;
    // The shaded side keeps its hue: strong channels dim less, so yellow shades to amber, not olive.
    vec3 shaded = base.rgb * uShade * (0.8 + 0.4 * base.rgb);
    rgb = mix(shaded, base.rgb * uLightColor * lit, band) + vec3(highlight);
    vec3 toEye = uOrtho == 1 ? -uViewDir : normalize(uCameraPos - vWorld);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * uRim;
    rgb += vec3(rim) * band;
  }
  rgb = mix(rgb, vec3(1.0), clamp(uShn, 0.0, 1.0));
  fragColor = vec4(rgb, base.a);
}
)";

// There is no model matrix here: vertices must already be in world space when they are put in the
// buffer.
const char* kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOverlay;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vOverlay;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOverlay = aOverlay;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The overlay is mixed in after the tint, with its alpha as the strength: 0 keeps the tinted
// texture, 1 replaces its rgb. Output alpha stays texture times vertex colour, so an overlay keeps
// the shape's outline.
const char* kDynamicFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOverlay;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  c.rgb = mix(c.rgb, vOverlay.rgb, clamp(vOverlay.a, 0.0, 1.0));
  fragColor = c;
}
)";

// UI positions are two-dimensional; z is fixed at 0 and uProjection alone maps them to clip space.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// With uAlphaOnly set, the texture's rgb is replaced by white, so the vertex colour gives the hue
// and the texture only its coverage.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  if (uAlphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.a);
  fragColor = t * vColor;
}
)";

GLuint Compile(GLenum type, const char* body, bool gles) {
  // The version line has to come before any other code, so the bodies leave it out. GLSL ES
  // fragment shaders have no default float precision, hence the extra lines there.
  std::string source = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  source += body;
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    // A longer log is cut to fit; GL writes the terminating null within the given size.
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    Log::Error(std::string("OpenGL: shader does not compile: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vs, const char* fs, bool gles) {
  // Both stages compile before either is checked, so one run logs the errors of both.
  GLuint v = Compile(GL_VERTEX_SHADER, vs, gles);
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, gles);
  if (!v || !f) {
    // One stage may have compiled while the other failed; the survivor is deleted here because no
    // program will own it.
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it. GL keeps it until the program is deleted, so from
  // here on the program id is the only one to look after.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    Log::Error(std::string("OpenGL: program does not link: ") + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

bool BuildPrograms(bool gles, Programs& out) {
  MeshProgram& m = out.mesh;
  m.id = Link(kMeshVertex, kMeshFragment, gles);
  DynamicProgram& d = out.dynamic;
  d.id = Link(kDynamicVertex, kDynamicFragment, gles);
  UiProgram& u = out.ui;
  u.id = Link(kUiVertex, kUiFragment, gles);
  // Checked after all three links, so every failing program is logged in one run. On failure `out`
  // still holds the ids that did link, and DestroyPrograms can release them.
  if (!m.id || !d.id || !u.id) return false;

  // The strings must match the GLSL names exactly. A name that is absent or optimised away gives
  // -1, which glUniform calls silently ignore.
  m.model = glGetUniformLocation(m.id, "uModel");
  m.viewProj = glGetUniformLocation(m.id, "uViewProj");
  m.normalMatrix = glGetUniformLocation(m.id, "uNormalMatrix");
  m.mainTexST = glGetUniformLocation(m.id, "uMainTexST");
  m.color = glGetUniformLocation(m.id, "uColor");
  m.shn = glGetUniformLocation(m.id, "uShn");
  m.lit = glGetUniformLocation(m.id, "uLit");
  m.lightDir = glGetUniformLocation(m.id, "uLightDir");
  m.lightColor = glGetUniformLocation(m.id, "uLightColor");
  m.shade = glGetUniformLocation(m.id, "uShade");
  m.rim = glGetUniformLocation(m.id, "uRim");
  m.viewDir = glGetUniformLocation(m.id, "uViewDir");
  m.cameraPos = glGetUniformLocation(m.id, "uCameraPos");
  m.ortho = glGetUniformLocation(m.id, "uOrtho");
  m.tex = glGetUniformLocation(m.id, "uTex");
  d.viewProj = glGetUniformLocation(d.id, "uViewProj");
  d.tex = glGetUniformLocation(d.id, "uTex");
  u.projection = glGetUniformLocation(u.id, "uProjection");
  u.tex = glGetUniformLocation(u.id, "uTex");
  u.alphaOnly = glGetUniformLocation(u.id, "uAlphaOnly");
  return true;
}

void DestroyPrograms(Programs& programs) {
  for (GLuint id : {programs.mesh.id, programs.dynamic.id, programs.ui.id})
    if (id) glDeleteProgram(id);
  // Clearing the ids makes a second call harmless and puts the locations back to -1.
  programs = Programs{};
}

}  // namespace eng::gl
