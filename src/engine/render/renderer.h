// Renderer: the base of everything drawn in the world (meshes, sprites, lines, particles, text).
//
// Materials: a renderer shares its material (an asset) until code reads material(), which gives
// the renderer a private copy so that changes affect it alone. Property blocks are per-renderer
// overrides without copies: SetPropertyBlock replaces all of the renderer's earlier overrides.
//
// Enabled renderers on active objects are kept in a registry, so that building the draw list
// walks renderers only, never every object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace eng {

class Camera;
class DrawList;
class Transform;
struct DrawItem;

enum class RendererKind : uint8_t { Mesh, Sprite, Line, Particles, Text };
enum class ShadowCastingMode : uint8_t { Off, On };

class Renderer : public Component {
 public:
  explicit Renderer(RendererKind kind);
  Renderer(const Renderer& other);
  ~Renderer() override;

  RendererKind kind() const { return kind_; }

  // Meshes cast a soft blob shadow on the ground unless switched off.
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool castsShadows() const { return shadowCastingMode == ShadowCastingMode::On; }

  // Blended renderers sort by layer, then order, then distance (far first).
  int sortingLayerID = 0;
  int sortingOrder = 0;
  const std::string& sortingLayerName() const;
  void SetSortingLayerName(std::string_view name);

  // The material in use, shared with others (null: the default for this kind of renderer).
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: copied from the shared one on first use.
  Material* material();
  // Gives this renderer `material` as its own (no copy is made on a later read).
  void SetMaterial(std::shared_ptr<Material> material);
  // The material drawn: the shared one or the default.
  const Material& drawnMaterial() const;

  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void ClearPropertyBlock() { overrides_.Clear(); }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { static_cast<PropertySheet&>(out) = overrides_; }
  bool HasPropertyBlock() const { return !overrides_.empty(); }
  const PropertySheet& propertyOverrides() const { return overrides_; }

  // World-space bounds.
  virtual Bounds bounds() const = 0;

  // Renderers of the draw list: enabled renderers on active objects.
  static const std::vector<Renderer*>& registered();
  // The object's transform, kept while registered (the draw list reads it without a detour).
  const Transform* drawTransform() const { return transform_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  friend struct DrawListBuilder;
  // Writes this renderer's triangles (world space) into the list's dynamic geometry. Meshes draw
  // their own buffers and write nothing.
  virtual void AppendGeometry(DrawList& /*list*/, const DrawItem& /*item*/) const {}
  virtual const std::shared_ptr<Material>& defaultMaterial() const;

 private:
  void Unregister();

  RendererKind kind_;
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  PropertySheet overrides_;
  const Transform* transform_ = nullptr;
  int registryIndex_ = -1;
};

}  // namespace eng
