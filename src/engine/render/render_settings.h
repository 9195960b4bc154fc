// Scene-wide lighting and shadow settings shared by every camera: one directional light for the
// toon shading and the look of the blob shadows dropped on the ground plane.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace eng {

class Texture;

struct LightingSettings {
  // The direction the light travels (from the light towards the scene).
  Vec3 lightDirection = Normalize(Vec3(0.5f, -1.0f, -0.35f));
  Color lightColor = Color(1.0f, 0.98f, 0.94f);
  // Multiplies the base colour on the side facing away from the light.
  Color shadeColor = Color(0.62f, 0.64f, 0.78f);
  float rimStrength = 0.18f;

  // Blob shadows: soft dark discs under shadow-casting meshes, on the plane y = shadowPlaneY.
  float shadowPlaneY = 0.0f;
  Color shadowColor = Color(0.08f, 0.07f, 0.16f, 0.32f);
  float shadowSizeScale = 1.15f;  // blob radius per unit of the caster's half width
  float shadowFadeHeight = 4.0f;  // casters this far above the plane drop none
  float shadowLean = 0.35f;       // blobs slide away from the light by this much of the caster's height
};

struct RenderSettings {
  static inline LightingSettings current;
  static void ResetToDefaults() { current = LightingSettings{}; }

  // The soft round texture of the blobs (generated once).
  static const std::shared_ptr<Texture>& ShadowTexture();
  // A 2 x 2 white texture for untextured geometry.
  static const std::shared_ptr<Texture>& WhiteTexture();
};

}  // namespace eng
