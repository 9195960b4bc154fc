// Materials: a shader kind and a set of named properties ("_Color", "_ShnIntense", "_Overlay",
// "_OverlayAmount", "_ScrollAmount", "_MainTex" with its scale and offset), plus a render queue.
// Property blocks hold the same kind of values as per-renderer overrides.
//
// Materials are shared through std::shared_ptr: renderers share an asset material until code
// asks a renderer for its own material, which then gets a private copy (see Renderer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/shader_property.h"

namespace eng {

class Texture;

enum class PropertyType : uint8_t { Float, Vector, Color, Texture };

struct MaterialProperty {
  PropertyId id = 0;
  PropertyType type = PropertyType::Float;
  Vec4 value{0.0f};  // textures: (scale x, scale y, offset x, offset y)
  std::shared_ptr<Texture> texture;
};

// A small flat set of properties; lookups are linear over a handful of entries.
class PropertySheet {
 public:
  void SetFloat(PropertyId id, float v);
  void SetColor(PropertyId id, const Color& c);
  void SetVector(PropertyId id, const Vec4& v);
  void SetTexture(PropertyId id, std::shared_ptr<Texture> texture);
  void SetTextureOffset(PropertyId id, const Vec2& offset);
  void SetTextureScale(PropertyId id, const Vec2& scale);

  float GetFloat(PropertyId id, float fallback = 0.0f) const;
  Color GetColor(PropertyId id, const Color& fallback = Color::White()) const;
  Vec4 GetVector(PropertyId id, const Vec4& fallback = Vec4(0.0f)) const;
  const std::shared_ptr<Texture>& GetTexture(PropertyId id) const;
  Vec2 GetTextureOffset(PropertyId id) const;
  Vec2 GetTextureScale(PropertyId id) const;
  bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }

  // The same calls by name.
  void SetFloat(std::string_view name, float v) { SetFloat(ShaderProperty::ToId(name), v); }
  void SetColor(std::string_view name, const Color& c) { SetColor(ShaderProperty::ToId(name), c); }
  void SetVector(std::string_view name, const Vec4& v) { SetVector(ShaderProperty::ToId(name), v); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { SetTexture(ShaderProperty::ToId(name), std::move(t)); }
  void SetTextureOffset(std::string_view name, const Vec2& o) { SetTextureOffset(ShaderProperty::ToId(name), o); }
  void SetTextureScale(std::string_view name, const Vec2& s) { SetTextureScale(ShaderProperty::ToId(name), s); }
  float GetFloat(std::string_view name, float fallback = 0.0f) const { return GetFloat(ShaderProperty::ToId(name), fallback); }
  Color GetColor(std::string_view name, const Color& fallback = Color::White()) const {
    return GetColor(ShaderProperty::ToId(name), fallback);
  }
  Vec4 GetVector(std::string_view name, const Vec4& fallback = Vec4(0.0f)) const {
    return GetVector(ShaderProperty::ToId(name), fallback);
  }
  Vec2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(ShaderProperty::ToId(name)); }
  bool HasProperty(std::string_view name) const { return HasProperty(ShaderProperty::ToId(name)); }

  const MaterialProperty* Find(PropertyId id) const;
  const std::vector<MaterialProperty>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

 private:
  MaterialProperty& Slot(PropertyId id, PropertyType type);
  std::vector<MaterialProperty> entries_;
};

// Per-renderer overrides. Applying a block to a renderer replaces all of that renderer's
// earlier overrides (blocks never merge); one block may be applied to many renderers.
class MaterialPropertyBlock : public PropertySheet {
 public:
  bool isEmpty() const { return empty(); }
};

enum class ShaderKind : uint8_t {
  Unlit,   // flat colour (times the main texture, if any)
  Toon,    // two-band toon lighting with a rim, flashed towards white by "_ShnIntense"
  Sprite,  // vertex colour times texture, with the "_Overlay" colour mixed in by "_OverlayAmount"
};

enum class BlendMode : uint8_t { Opaque, Alpha, Additive };

inline constexpr int kRenderQueueGeometry = 2000;
inline constexpr int kRenderQueueAlphaTest = 2450;
inline constexpr int kRenderQueueTransparent = 3000;
// Queues above this are drawn blended, back to front, without depth writes.
inline constexpr int kRenderQueueLastOpaque = 2500;

class Material : public PropertySheet {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Toon, std::string name = {});

  std::string name;
  ShaderKind shader;
  BlendMode blend;
  // False: the material writes depth only (an invisible mask that hides what is drawn after it).
  bool colorWrite = true;

  // 2000 for opaque shaders, 3000 for sprites and blended materials unless set.
  int renderQueue() const;
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  bool isTransparent() const { return renderQueue() > kRenderQueueLastOpaque; }

  Color color() const { return GetColor(ShaderProperty::Color); }
  void SetMainColor(const Color& c) { SetColor(ShaderProperty::Color, c); }
  const std::shared_ptr<Texture>& mainTexture() const { return GetTexture(ShaderProperty::MainTex); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(ShaderProperty::MainTex, std::move(t)); }
  Vec2 mainTextureOffset() const { return GetTextureOffset(ShaderProperty::MainTex); }
  void SetMainTextureOffset(const Vec2& o) { SetTextureOffset(ShaderProperty::MainTex, o); }

  // A new material with the same shader and values ("Instantiate" of a material asset).
  static std::shared_ptr<Material> Copy(const Material& source) { return std::make_shared<Material>(source); }

  // Shared defaults used by renderers that have no material of their own.
  static const std::shared_ptr<Material>& DefaultToon();
  static const std::shared_ptr<Material>& DefaultUnlit();
  static const std::shared_ptr<Material>& DefaultSprite();
  static const std::shared_ptr<Material>& DefaultParticle();  // additive-free soft sprites
  static const std::shared_ptr<Material>& DefaultLine();

 private:
  int renderQueue_ = -1;
};

}  // namespace eng
