/*
 * Keeps what all renderers share: the material and whether it is private, the property overrides,
 * and a slot in one global registry. OnEnable adds the renderer; OnDisable or the destructor
 * removes it. Each renderer remembers its index, so removal needs no search, but it changes the
 * order of the registry.
 */
#include "engine/render/renderer.h"

#include "engine/render/sorting_layer.h"

namespace eng {

namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> renderers;
  return renderers;
}
}  // namespace

Renderer::Renderer(RendererKind kind) : kind_(kind) {}

// A copy shares the material but does not own it: reading material() on the copy makes its own.
Renderer::Renderer(const Renderer& o)
    : Component(o),
      shadowCastingMode(o.shadowCastingMode),
      sortingLayerID(o.sortingLayerID),
      sortingOrder(o.sortingOrder),
      kind_(o.kind_),
      material_(o.material_),
      overrides_(o.overrides_) {}

Renderer::~Renderer() { Unregister(); }

const std::string& Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
void Renderer::SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::NameToID(name); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Clearing the flag makes the next material() call copy the new material instead of editing the
  // shared one.
  ownsMaterial_ = false;
}

Material* Renderer::material() {
  if (!ownsMaterial_) {
    // With no material set, the default of this kind is copied, so the shared default stays
    // unchanged.
    material_ = Material::Copy(material_ ? *material_ : *defaultMaterial());
    ownsMaterial_ = true;
  }
  return material_.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // Null counts as not owned, so a later material() call copies the default instead of returning
  // null.
  ownsMaterial_ = material_ != nullptr;
}

const Material& Renderer::drawnMaterial() const { return material_ ? *material_ : *defaultMaterial(); }

const std::shared_ptr<Material>& Renderer::defaultMaterial() const {
  switch (kind_) {
    case RendererKind::Mesh: return Material::DefaultToon();
    case RendererKind::Sprite: return Material::DefaultSprite();
    case RendererKind::Line: return Material::DefaultLine();
    case RendererKind::Particles: return Material::DefaultParticle();
    case RendererKind::Text: return Material::DefaultSprite();
  }
  return Material::DefaultSprite();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  // Copy-assignment keeps our storage when it is large enough: no allocation per flash frame.
  overrides_ = static_cast<const PropertySheet&>(block);
}

const std::vector<Renderer*>& Renderer::registered() { return Registry(); }

void Renderer::OnEnable() {
  // A second enable must not add another entry, since only one index is remembered.
  if (registryIndex_ >= 0) return;
  transform_ = transform();
  auto& r = Registry();
  registryIndex_ = static_cast<int>(r.size());
  r.push_back(this);
}

void Renderer::OnDisable() { Unregister(); }

void Renderer::Unregister() {
  if (registryIndex_ < 0) return;
  auto& r = Registry();
  Renderer* last = r.back();
  // The last entry fills the gap: removing B from [A, B, C] leaves [A, C], with C's index now 1.
  // If this renderer is itself the last, the line below writes its own index, so the reset to -1
  // has to come after it.
  r[static_cast<size_t>(registryIndex_)] = last;
  last->registryIndex_ = registryIndex_;
  r.pop_back();
  registryIndex_ = -1;
}

}  // namespace eng
