#include "engine/physics/layer_mask.h"

#include <array>

#include "engine/core/log.h"

namespace eng {

namespace {

// The shipped layers. The first five are the engine's own; the rest are the game's ("Overlay":
// what the combat draws over the damage numbers, its glyph shields).
const std::array<const char*, LayerMask::kLayerCount> kDefaultNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Player", "Enemy",
    "Environment", "Harvestable", "Produce", "Selectable", "Trigger", "EnvironmentWall", "Overlay", "",
    "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", ""};

std::array<std::string, LayerMask::kLayerCount>& Names() {
  // Filling the table on the first call lets static initialisers in other files use it.
  static std::array<std::string, LayerMask::kLayerCount> names = [] {
    std::array<std::string, LayerMask::kLayerCount> n;
    for (int i = 0; i < LayerMask::kLayerCount; ++i) n[static_cast<size_t>(i)] = kDefaultNames[static_cast<size_t>(i)];
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers are stored as empty strings, so without this check an empty name would match
  // the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  // It is static because the function returns a reference, which must outlive the call.
  static const std::string empty;
  if (layer < 0 || layer >= kLayerCount) return empty;
  return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warning("LayerMask::GetMask: no layer is named '" + std::string(n) + "'");
      continue;
    }
    // With the shipped names, Player is 6 and Enemy is 7, so the two give 64 | 128 = 192.
    mask |= Bit(layer);
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) return;
  Names()[static_cast<size_t>(layer)] = std::string(name);
}

void LayerMask::ResetLayerNames() {
  for (int i = 0; i < kLayerCount; ++i) Names()[static_cast<size_t>(i)] = kDefaultNames[static_cast<size_t>(i)];
}

}  // namespace eng
