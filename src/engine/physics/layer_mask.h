// Physics layers: 32 named layers. Every object has one (GameObject::layer); masks are bit sets
// with bit n standing for layer n. Designer fields hold masks, code looks layers up by name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kEverything = 0xFFFFFFFFu;
  static constexpr uint32_t kNothing = 0u;

  uint32_t value = 0;

  // The layer's index, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The layer's name; empty for an unnamed layer or an index out of range.
  static const std::string& LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing (and log a warning).
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static uint32_t GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }
  // Renames a layer (project set-up; empty clears it).
  static void SetLayerName(int layer, std::string_view name);
  // Back to the shipped layer names.
  static void ResetLayerNames();

  static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }
  bool Contains(int layer) const { return (value & Bit(layer)) != 0; }
};

}  // namespace eng
