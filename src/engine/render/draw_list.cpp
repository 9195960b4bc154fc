#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace eng {

// Clearing vectors keeps their capacity, so a list reused from frame to frame soon stops
// allocating.
void DrawList::Clear() {
  items.clear();
  batches.clear();
  vertices.clear();
  indices.clear();
  order_.clear();
  blobs_.clear();
  culled = 0;
}

uint32_t DrawList::AddQuad(const Vec3 corners[4], const Vec2 uvs[4], const Color& color, const Color& overlay) {
  uint32_t first = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back(DynamicVertex{corners[i], uvs[i], color, overlay});
  // Corners must go round the quad's edge, because the two triangles share the diagonal from
  // corner 0 to corner 2. With 8 vertices already present the indices are 8, 9, 10 and 8, 10, 11.
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  return first;
}

DrawParams ResolveParams(const Material& material, const PropertySheet& overrides) {
  DrawParams p;
  auto apply = [&p](const PropertySheet& sheet) {
    for (const MaterialProperty& e : sheet.entries()) {
      const Vec4& v = e.value;
      switch (e.id) {
        case ShaderProperty::Color: p.color = Color(v.x, v.y, v.z, v.w); break;
        case ShaderProperty::ShnIntense: p.shnIntense = v.x; break;
        case ShaderProperty::Overlay: p.overlay = Color(v.x, v.y, v.z, v.w); break;
        case ShaderProperty::OverlayAmount: p.overlayAmount = v.x; break;
        case ShaderProperty::ScrollAmount: p.scroll = Vec2(v.x, v.y); break;
        case ShaderProperty::MainTex:
          // Scale and offset are taken even from an entry without a texture, so an override can
          // change the tiling and keep the material's texture.
          p.mainTexST = v;
          if (e.texture) p.texture = e.texture.get();
          break;
        default: break;  // properties our shaders do not read
      }
    }
  };
  // The overrides go second so that they win; a property set in neither sheet keeps its DrawParams
  // default.
  apply(material);
  apply(overrides);
  return p;
}

namespace {

struct ViewVolume {
  Vec3 position, right, up, forward;
  Vec2 half;  // orthographic: half extents; perspective: half extents per unit of depth
  float nearPlane, farPlane;
  bool orthographic;

  // Sphere test in camera space: generous, never drops something partly visible.
  bool Sees(const Vec3& center, float radius) const {
    Vec3 d = center - position;
    float z = glm::dot(d, forward);
    if (z + radius < nearPlane || z - radius > farPlane) return false;
    // A centre behind the camera would give negative half extents, so z is held at 0 and the
    // padding alone decides. With a half extent of 1 per unit, z = 10 and radius 1, the sphere
    // passes up to 10 + 2 = 12 sideways.
    Vec2 h = orthographic ? half : half * std::max(z, 0.0f);
    // For perspective, widen by the radius over the cosine of the half angle (bounded by 2).
    float pad = orthographic ? radius : radius * 2.0f;
    return std::fabs(glm::dot(d, right)) <= h.x + pad && std::fabs(glm::dot(d, up)) <= h.y + pad;
  }
};

bool IsOpaque(const DrawItem& it) { return it.queue <= kRenderQueueLastOpaque; }

DrawList::SortKey MakeKey(const DrawItem& it, uint32_t index) {
  // Queue in the top bits; below it the opaque shader, or the blended layer and order (offset so
  // negative orders sort first).
  uint64_t queue = static_cast<uint64_t>(std::clamp(it.queue, 0, 0xFFFF));
  // Bits 48 to 63 hold the queue. Opaque items put the shader from bit 40, so its value must stay
  // below 256; blended ones put the layer in bits 32 to 47 and the order in bits 0 to 31. The
  // clamps stop a large queue or layer from spilling into its neighbour. As the shader ranks above
  // depth, opaque items run front to back within one shader.
  uint64_t primary = queue << 48;
  float depth = it.depth;
  if (IsOpaque(it)) {
    primary |= static_cast<uint64_t>(it.material->shader) << 40;
  } else {
    primary |= static_cast<uint64_t>(std::clamp(it.layerValue, 0, 0xFFFF)) << 32;
    // Adding 2^31 turns signed order into unsigned order: -1 becomes 0x7FFFFFFF and 0 becomes
    // 0x80000000.
    primary |= static_cast<uint64_t>(static_cast<int64_t>(it.order) + 0x80000000LL) & 0xFFFFFFFFull;
    depth = -depth;
  }
  return DrawList::SortKey{primary, depth, index, it.id};
}

// std::sort is not stable, so the id settles items with equal keys and keeps them from swapping
// between frames.
struct DrawsBefore {
  bool operator()(const DrawList::SortKey& a, const DrawList::SortKey& b) const {
    if (a.primary != b.primary) return a.primary < b.primary;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.id < b.id;
  }
};

// A sprite's own texture wins over the material's, and text takes the font atlas whatever the
// material says. Particles get the default texture when neither material nor overrides supply one.
const Texture* DynamicTexture(const DrawItem& it) {
  if (it.renderer->kind() == RendererKind::Sprite) {
    const auto& sprite = static_cast<const SpriteRenderer*>(it.renderer)->sprite;
    if (sprite && sprite->texture) return sprite->texture.get();
  }
  if (!it.params.texture && it.renderer->kind() == RendererKind::Particles) return ParticleSystem::DefaultTexture().get();
  if (it.renderer->kind() == RendererKind::Text) return FontAtlas::Get().texture();
  return it.params.texture;
}

void AppendBlobShadows(DrawList& list, const std::vector<DrawList::Blob>& blobs) {
  const LightingSettings& s = RenderSettings::current;
  uint32_t first = static_cast<uint32_t>(list.indices.size());
  const float y = s.shadowPlaneY + 0.01f;
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec2 lean = Normalize(Vec2(s.lightDirection.x, s.lightDirection.z)) * s.shadowLean;
  for (const auto& b : blobs) {
    // The gap between the box's underside and the shadow plane, negative when the box is partly
    // sunk. The next test therefore skips a caster once its centre lies below the plane.
    float height = b.center.y - b.extents.y - s.shadowPlaneY;
    if (height < -b.extents.y) continue;  // below the ground
    float fade = 1.0f - std::clamp(height / s.shadowFadeHeight, 0.0f, 1.0f);
    if (fade <= 0.0f) continue;
    // The blob widens by up to a quarter as it fades. With a fade height of 4 and a gap of 2, fade
    // is 0.5, the radius grows by 1.125 and the alpha is halved.
    float r = std::max(b.extents.x, b.extents.z) * s.shadowSizeScale * (1.0f + 0.25f * (1.0f - fade));
    // Taller casters throw their blob further from the light, as a real shadow would.
    Vec2 c = Vec2(b.center.x, b.center.z) + lean * (b.extents.y * 2.0f + std::max(height, 0.0f));
    const Vec3 corners[4] = {{c.x - r, y, c.y - r}, {c.x + r, y, c.y - r}, {c.x + r, y, c.y + r}, {c.x - r, y, c.y + r}};
    list.AddQuad(corners, uvs, s.shadowColor.WithAlpha(s.shadowColor.a * fade), Color::Clear());
  }
  uint32_t count = static_cast<uint32_t>(list.indices.size()) - first;
  if (count == 0) return;
  DrawBatch batch;
  batch.kind = BatchKind::Dynamic;
  batch.shader = ShaderKind::Sprite;
  batch.blend = BlendMode::Alpha;
  // This flag also stops a following sprite from being merged into the shadow batch, as
  // BuildBatches checks it.
  batch.shadow = true;
  batch.texture = RenderSettings::ShadowTexture().get();
  batch.firstIndex = first;
  batch.indexCount = count;
  list.batches.push_back(batch);
}

}  // namespace

// Builds the list in phases: the camera's view, what it sees, the draw order, then the batches.
struct DrawListBuilder {
  static ViewVolume SetView(const Camera& camera, DrawList& list);
  static void CollectVisible(const Camera& camera, const ViewVolume& volume, DrawList& list);
  static void SortItems(DrawList& list);
  static void BuildBatches(DrawList& list);
};

void BuildDrawList(const Camera& camera, DrawList& list) {
  list.Clear();
  const ViewVolume volume = DrawListBuilder::SetView(camera, list);
  DrawListBuilder::CollectVisible(camera, volume, list);
  DrawListBuilder::SortItems(list);
  DrawListBuilder::BuildBatches(list);
}

ViewVolume DrawListBuilder::SetView(const Camera& camera, DrawList& list) {
  const Transform* ct = camera.transform();
  list.view = camera.worldToCameraMatrix();
  list.projection = camera.projectionMatrix();
  list.viewProjection = list.projection * list.view;
  list.cameraPosition = ct->position();
  Quat rot = ct->rotation();
  list.cameraForward = rot * Vec3(0, 0, 1);
  list.cameraRight = rot * Vec3(1, 0, 0);
  list.cameraUp = rot * Vec3(0, 1, 0);
  list.orthographic = camera.orthographic;
  {
    float halfHeight = camera.orthographic ? camera.orthographicHalfHeight() : std::tan(0.5f * camera.fieldOfView * kDeg2Rad);
    list.pixelsPerUnit = camera.pixelHeight() / std::max(2.0f * halfHeight, 1e-6f);
  }

  ViewVolume volume{list.cameraPosition, list.cameraRight,   list.cameraUp,          list.cameraForward,
                    Vec2(0.0f),          camera.nearClipPlane, camera.farClipPlane, camera.orthographic};
  {
    float h = camera.orthographic ? camera.orthographicHalfHeight() : std::tan(0.5f * camera.fieldOfView * kDeg2Rad);
    volume.half = Vec2(h * camera.aspect(), h);
  }
  return volume;
}

// Every registered renderer the camera's mask and view volume let through, with its sort values
// and (for opaque meshes that cast one) its blob shadow.
void DrawListBuilder::CollectVisible(const Camera& camera, const ViewVolume& volume, DrawList& list) {
  const auto& renderers = Renderer::registered();
  const bool everyLayer = camera.cullingMask == 0xFFFFFFFFu;
  list.items.reserve(renderers.size());
  const size_t count = renderers.size();
  for (size_t i = 0; i < count; ++i) {
    // The renderers live all over the heap: fetch the ones a few steps ahead while we work.
    if (i + 8 < count) __builtin_prefetch(renderers[i + 8]);
    // Calling drawTransform() reads the renderer itself, which the prefetch of 8 ahead requested
    // four steps earlier.
    if (i + 4 < count) __builtin_prefetch(renderers[i + 4]->drawTransform());
    const Renderer* r = renderers[i];
    // A full mask skips this test and its read of the game object. Masking the layer with 31 keeps
    // the shift within 32 bits.
    if (!everyLayer && !(camera.cullingMask & (1u << (static_cast<unsigned>(r->gameObject()->layer) & 31u)))) continue;
    // Built in place; dropped again when it turns out not to be drawn.
    DrawItem& it = list.items.emplace_back();
    it.renderer = r;
    it.material = &r->drawnMaterial();
    Bounds world;
    if (r->kind() == RendererKind::Mesh) {
      const auto* mr = static_cast<const MeshRenderer*>(r);
      if (!mr->mesh || mr->mesh->indices.empty()) {
        list.items.pop_back();
        continue;
      }
      it.mesh = mr->mesh.get();
      it.model = r->drawTransform()->localToWorldMatrix();
      world = mr->mesh->bounds.Transformed(it.model);
    } else if (r->kind() == RendererKind::Sprite) {
      const auto* sr = static_cast<const SpriteRenderer*>(r);
      if (!sr->sprite) {
        list.items.pop_back();
        continue;
      }
      it.model = r->drawTransform()->localToWorldMatrix();
      world = sr->localBounds().Transformed(it.model);
    } else {
      // Other kinds supply world bounds themselves and leave the model matrix at identity.
      world = r->bounds();
    }
    // The sphere encloses the box, its radius being half the box's diagonal. `culled` counts
    // failures of this test, not renderers dropped by the mask or for having nothing to draw.
    if (!volume.Sees(world.center, glm::length(world.extents))) {
      list.items.pop_back();
      ++list.culled;
      continue;
    }
    // Resolved after culling, so renderers out of view do not pay for it.
    it.params = ResolveParams(*it.material, r->propertyOverrides());
    it.queue = it.material->renderQueue();
    it.layerValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID);
    it.order = r->sortingOrder;
    it.depth = glm::dot(world.center - list.cameraPosition, list.cameraForward);
    it.id = r->GetInstanceID();
    // Casters are noted after the view test, so an object outside the view leaves no shadow even
    // where its blob would reach into it.
    if (it.mesh && r->castsShadows() && IsOpaque(it)) list.blobs_.push_back(DrawList::Blob{world.center, world.extents});
  }
}

void DrawListBuilder::SortItems(DrawList& list) {
  list.order_.resize(list.items.size());
  for (uint32_t i = 0; i < list.order_.size(); ++i) list.order_[i] = MakeKey(list.items[i], i);
  std::sort(list.order_.begin(), list.order_.end(), DrawsBefore{});
}

// Batches in draw order, with the shadows between the opaque and the blended renderers.
void DrawListBuilder::BuildBatches(DrawList& list) {
  bool shadowsDone = false;
  for (const DrawList::SortKey& key : list.order_) {
    const uint32_t index = key.item;
    const DrawItem& it = list.items[index];
    // Shadows go in just before the first blended item. A list without blended items gets them
    // after the loop instead.
    if (!shadowsDone && !IsOpaque(it)) {
      AppendBlobShadows(list, list.blobs_);
      shadowsDone = true;
    }
    const bool opaque = IsOpaque(it);
    if (it.mesh) {
      DrawBatch b;
      b.kind = BatchKind::Mesh;
      b.shader = it.material->shader;
      // The queue decides whether a mesh is blended: one in a blended queue whose material says
      // Opaque is drawn with Alpha.
      b.blend = opaque ? BlendMode::Opaque : (it.material->blend == BlendMode::Opaque ? BlendMode::Alpha : it.material->blend);
      b.depthWrite = opaque;
      b.colorWrite = it.material->colorWrite;
      b.texture = it.params.texture;
      b.item = index;
      list.batches.push_back(b);
      continue;
    }
    uint32_t first = static_cast<uint32_t>(list.indices.size());
    it.renderer->AppendGeometry(list, it);
    // AppendGeometry reports nothing back, so growth of the index array shows what it wrote. A
    // renderer that wrote nothing gets no batch.
    uint32_t count = static_cast<uint32_t>(list.indices.size()) - first;
    if (count == 0) continue;
    const Texture* tex = DynamicTexture(it);
    BlendMode blend = opaque ? BlendMode::Opaque : it.material->blend;
    if (!list.batches.empty()) {
      DrawBatch& last = list.batches.back();
      // Comparing with the last batch alone preserves the draw order: a mesh or shadow batch in
      // between ends the run. The ranges must also touch, as a batch is one contiguous range. A
      // batch at 0 with 12 indices takes a quad starting at 12 and grows to 18.
      if (last.kind == BatchKind::Dynamic && !last.shadow && last.texture == tex && last.blend == blend &&
          last.firstIndex + last.indexCount == first) {
        last.indexCount += count;
        continue;
      }
    }
    DrawBatch b;
    b.kind = BatchKind::Dynamic;
    b.shader = ShaderKind::Sprite;
    b.blend = blend;
    b.depthWrite = opaque;
    b.texture = tex;
    b.firstIndex = first;
    b.indexCount = count;
    list.batches.push_back(b);
  }
  if (!shadowsDone) AppendBlobShadows(list, list.blobs_);
}

}  // namespace eng
