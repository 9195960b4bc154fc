/*
 * Stores shader values as a flat list with one entry per id, and builds materials on top of it.
 * Setters go through Slot, which finds or creates the entry and stamps its type; getters go
 * through Find and give a fallback when the entry is missing or of the wrong kind. Plain values
 * and a texture's scale and offset share one Vec4, so the type decides how it is read.
 */
#include "engine/render/material.h"

#include "engine/render/texture.h"

namespace eng {

const MaterialProperty* PropertySheet::Find(PropertyId id) const {
  for (const MaterialProperty& p : entries_)
    if (p.id == id) return &p;
  return nullptr;
}

// Returns a reference into entries_, which the next added entry may invalidate, so callers write
// through it at once. This is the only place that adds entries, which keeps ids unique.
MaterialProperty& PropertySheet::Slot(PropertyId id, PropertyType type) {
  for (MaterialProperty& p : entries_)
    if (p.id == id) {
      // An entry that turns into a texture gets scale 1,1 and offset 0,0, or its old numbers would
      // be read as tiling. One that already is a texture keeps its scale and offset.
      if (p.type != type && type == PropertyType::Texture) p.value = Vec4(1.0f, 1.0f, 0.0f, 0.0f);
      p.type = type;
      return p;
    }
  MaterialProperty& p = entries_.emplace_back();
  p.id = id;
  p.type = type;
  if (type == PropertyType::Texture) p.value = Vec4(1.0f, 1.0f, 0.0f, 0.0f);
  return p;
}

void PropertySheet::SetFloat(PropertyId id, float v) { Slot(id, PropertyType::Float).value = Vec4(v, 0.0f, 0.0f, 0.0f); }
void PropertySheet::SetColor(PropertyId id, const Color& c) { Slot(id, PropertyType::Color).value = Vec4(c.r, c.g, c.b, c.a); }
void PropertySheet::SetVector(PropertyId id, const Vec4& v) { Slot(id, PropertyType::Vector).value = v; }
void PropertySheet::SetTexture(PropertyId id, std::shared_ptr<Texture> texture) {
  // Only the pointer changes, so a scale or offset set earlier survives a texture swap.
  Slot(id, PropertyType::Texture).texture = std::move(texture);
}
void PropertySheet::SetTextureOffset(PropertyId id, const Vec2& offset) {
  // This may run before SetTexture: the new entry then holds a null texture, and HasProperty is
  // already true.
  MaterialProperty& p = Slot(id, PropertyType::Texture);
  p.value.z = offset.x;
  p.value.w = offset.y;
}
void PropertySheet::SetTextureScale(PropertyId id, const Vec2& scale) {
  MaterialProperty& p = Slot(id, PropertyType::Texture);
  p.value.x = scale.x;
  p.value.y = scale.y;
}

float PropertySheet::GetFloat(PropertyId id, float fallback) const {
  const MaterialProperty* p = Find(id);
  // Float, vector and colour entries read as one another: the colour (0.2, 0.4, 0.6, 1) gives the
  // float 0.2.
  return p && p->type != PropertyType::Texture ? p->value.x : fallback;
}
Color PropertySheet::GetColor(PropertyId id, const Color& fallback) const {
  const MaterialProperty* p = Find(id);
  return p && p->type != PropertyType::Texture ? Color(p->value.x, p->value.y, p->value.z, p->value.w) : fallback;
}
Vec4 PropertySheet::GetVector(PropertyId id, const Vec4& fallback) const {
  const MaterialProperty* p = Find(id);
  return p && p->type != PropertyType::Texture ? p->value : fallback;
}
const std::shared_ptr<Texture>& PropertySheet::GetTexture(PropertyId id) const {
  // The result is a reference, so a miss needs a null pointer that outlives the call.
  static const std::shared_ptr<Texture> none;
  const MaterialProperty* p = Find(id);
  return p && p->type == PropertyType::Texture ? p->texture : none;
}
Vec2 PropertySheet::GetTextureOffset(PropertyId id) const {
  const MaterialProperty* p = Find(id);
  return p && p->type == PropertyType::Texture ? Vec2(p->value.z, p->value.w) : Vec2(0.0f);
}
Vec2 PropertySheet::GetTextureScale(PropertyId id) const {
  const MaterialProperty* p = Find(id);
  return p && p->type == PropertyType::Texture ? Vec2(p->value.x, p->value.y) : Vec2(1.0f);
}

Material::Material(ShaderKind s, std::string n)
    : name(std::move(n)), shader(s), blend(s == ShaderKind::Sprite ? BlendMode::Alpha : BlendMode::Opaque) {
  SetColor(ShaderProperty::Color, Color::White());
  if (s == ShaderKind::Toon) SetFloat(ShaderProperty::ShnIntense, 0.0f);
  if (s == ShaderKind::Sprite) {
    SetColor(ShaderProperty::Overlay, Color::White());
    SetFloat(ShaderProperty::OverlayAmount, 0.0f);
  }
}

int Material::renderQueue() const {
  // A negative queue means unset. The default is worked out on each call, so changing blend later
  // still moves such a material between 2000 and 3000.
  if (renderQueue_ >= 0) return renderQueue_;
  return blend == BlendMode::Opaque ? kRenderQueueGeometry : kRenderQueueTransparent;
}

// Built on the first call and then shared, so an edit through the pointer reaches every user; use
// Copy to change just one.
const std::shared_ptr<Material>& Material::DefaultToon() {
  static const auto m = std::make_shared<Material>(ShaderKind::Toon, "Default-Toon");
  return m;
}
const std::shared_ptr<Material>& Material::DefaultUnlit() {
  static const auto m = std::make_shared<Material>(ShaderKind::Unlit, "Default-Unlit");
  return m;
}
const std::shared_ptr<Material>& Material::DefaultSprite() {
  static const auto m = std::make_shared<Material>(ShaderKind::Sprite, "Sprites-Default");
  return m;
}
const std::shared_ptr<Material>& Material::DefaultParticle() {
  static const auto m = std::make_shared<Material>(ShaderKind::Sprite, "Default-Particle");
  return m;
}
const std::shared_ptr<Material>& Material::DefaultLine() {
  static const auto m = std::make_shared<Material>(ShaderKind::Sprite, "Default-Line");
  return m;
}

}  // namespace eng
