#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace eng {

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
          p.mainTexST = v;
          if (e.texture) p.texture = e.texture.get();
          break;
        default: break;  // properties our shaders do not read
      }
    }
  };
  apply(material);
  apply(overrides);
  return p;
}

namespace {

struct ViewVolume {
  Mat4 view;
  Vec2 half;  // orthographic: half extents; perspective: half extents per unit of depth
  float nearPlane, farPlane;
  bool orthographic;

  // Sphere test in camera space: generous, never drops something partly visible.
  bool Sees(const Vec3& center, float radius) const {
    Vec3 c = Vec3(view * Vec4(center, 1.0f));
    if (c.z + radius < nearPlane || c.z - radius > farPlane) return false;
    Vec2 h = orthographic ? half : half * std::max(c.z, 0.0f);
    // For perspective, widen by the radius over the cosine of the half angle (bounded by 2).
    float pad = orthographic ? radius : radius * 2.0f;
    return std::fabs(c.x) <= h.x + pad && std::fabs(c.y) <= h.y + pad;
  }
};

bool IsOpaque(const DrawItem& it) { return it.queue <= kRenderQueueLastOpaque; }

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.queue != b.queue) return a.queue < b.queue;
  if (IsOpaque(a)) {
    if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
    if (a.depth != b.depth) return a.depth < b.depth;  // front to back: less overdraw
  } else {
    if (a.layerValue != b.layerValue) return a.layerValue < b.layerValue;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // back to front: correct blending
  }
  return a.id < b.id;
}

const Texture* DynamicTexture(const DrawItem& it) {
  if (it.renderer->kind() == RendererKind::Sprite) {
    const auto& sprite = static_cast<const SpriteRenderer*>(it.renderer)->sprite;
    if (sprite && sprite->texture) return sprite->texture.get();
  }
  if (!it.params.texture && it.renderer->kind() == RendererKind::Particles) return ParticleSystem::DefaultTexture().get();
  return it.params.texture;
}

void AppendBlobShadows(DrawList& list, const std::vector<DrawList::Blob>& blobs) {
  const LightingSettings& s = RenderSettings::current;
  uint32_t first = static_cast<uint32_t>(list.indices.size());
  const float y = s.shadowPlaneY + 0.01f;
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& b : blobs) {
    float height = b.center.y - b.extents.y - s.shadowPlaneY;
    if (height < -b.extents.y) continue;  // below the ground
    float fade = 1.0f - std::clamp(height / s.shadowFadeHeight, 0.0f, 1.0f);
    if (fade <= 0.0f) continue;
    float r = std::max(b.extents.x, b.extents.z) * s.shadowSizeScale * (1.0f + 0.25f * (1.0f - fade));
    const Vec3 corners[4] = {{b.center.x - r, y, b.center.z - r},
                             {b.center.x + r, y, b.center.z - r},
                             {b.center.x + r, y, b.center.z + r},
                             {b.center.x - r, y, b.center.z + r}};
    list.AddQuad(corners, uvs, s.shadowColor.WithAlpha(s.shadowColor.a * fade), Color::Clear());
  }
  uint32_t count = static_cast<uint32_t>(list.indices.size()) - first;
  if (count == 0) return;
  DrawBatch batch;
  batch.kind = BatchKind::Dynamic;
  batch.shader = ShaderKind::Sprite;
  batch.blend = BlendMode::Alpha;
  batch.shadow = true;
  batch.texture = RenderSettings::ShadowTexture().get();
  batch.firstIndex = first;
  batch.indexCount = count;
  list.batches.push_back(batch);
}

}  // namespace

void BuildDrawList(const Camera& camera, DrawList& list) {
  list.Clear();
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

  ViewVolume volume{list.view, Vec2(0.0f), camera.nearClipPlane, camera.farClipPlane, camera.orthographic};
  {
    float h = camera.orthographic ? camera.orthographicSize : std::tan(0.5f * camera.fieldOfView * kDeg2Rad);
    volume.half = Vec2(h * camera.aspect(), h);
  }

  // 1. Collect what the camera sees.
  const auto& renderers = Renderer::registered();
  list.items.reserve(renderers.size());
  for (Renderer* r : renderers) {
    const GameObject* go = r->gameObject();
    if (!(camera.cullingMask & (1u << (static_cast<unsigned>(go->layer) & 31u)))) continue;
    DrawItem it;
    it.renderer = r;
    it.material = &r->drawnMaterial();
    Bounds world;
    if (r->kind() == RendererKind::Mesh) {
      const auto* mr = static_cast<const MeshRenderer*>(r);
      if (!mr->mesh || mr->mesh->indices.empty()) continue;
      it.mesh = mr->mesh.get();
      it.model = r->transform()->localToWorldMatrix();
      world = mr->mesh->bounds.Transformed(it.model);
    } else if (r->kind() == RendererKind::Sprite) {
      const auto* sr = static_cast<const SpriteRenderer*>(r);
      if (!sr->sprite) continue;
      it.model = r->transform()->localToWorldMatrix();
      world = sr->localBounds().Transformed(it.model);
    } else {
      world = r->bounds();
    }
    if (!volume.Sees(world.center, glm::length(world.extents))) {
      ++list.culled;
      continue;
    }
    it.params = ResolveParams(*it.material, r->propertyOverrides());
    it.queue = it.material->renderQueue();
    it.layerValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID);
    it.order = r->sortingOrder;
    it.depth = glm::dot(world.center - list.cameraPosition, list.cameraForward);
    it.id = r->GetInstanceID();
    if (it.mesh && r->castsShadows() && IsOpaque(it)) list.blobs_.push_back(DrawList::Blob{world.center, world.extents});
    list.items.push_back(it);
  }

  // 2. Sort.
  list.order_.resize(list.items.size());
  for (uint32_t i = 0; i < list.order_.size(); ++i) list.order_[i] = i;
  std::sort(list.order_.begin(), list.order_.end(),
            [&](uint32_t a, uint32_t b) { return DrawsBefore(list.items[a], list.items[b]); });

  // 3. Batches, with the shadows between the opaque and the blended renderers.
  bool shadowsDone = false;
  for (uint32_t index : list.order_) {
    const DrawItem& it = list.items[index];
    if (!shadowsDone && !IsOpaque(it)) {
      AppendBlobShadows(list, list.blobs_);
      shadowsDone = true;
    }
    const bool opaque = IsOpaque(it);
    if (it.mesh) {
      DrawBatch b;
      b.kind = BatchKind::Mesh;
      b.shader = it.material->shader;
      b.blend = opaque ? BlendMode::Opaque : (it.material->blend == BlendMode::Opaque ? BlendMode::Alpha : it.material->blend);
      b.depthWrite = opaque;
      b.texture = it.params.texture;
      b.item = index;
      list.batches.push_back(b);
      continue;
    }
    uint32_t first = static_cast<uint32_t>(list.indices.size());
    it.renderer->AppendGeometry(list, it);
    uint32_t count = static_cast<uint32_t>(list.indices.size()) - first;
    if (count == 0) continue;
    const Texture* tex = DynamicTexture(it);
    BlendMode blend = opaque ? BlendMode::Opaque : it.material->blend;
    if (!list.batches.empty()) {
      DrawBatch& last = list.batches.back();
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
