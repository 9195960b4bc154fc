/*
 * Maps property names to ids through one growing vector, where the index of a name is its id.
 * Entries are never removed or reordered, so ids stay stable.
 */
#include "engine/render/shader_property.h"

#include <vector>

namespace eng::ShaderProperty {

namespace {
std::vector<std::string>& Names() {
  // Order matches the constants in the header.
  static std::vector<std::string> names = {"_Color", "_ShnIntense", "_Overlay", "_OverlayAmount", "_ScrollAmount", "_MainTex"};
  return names;
}
}  // namespace

PropertyId ToId(std::string_view name) {
  auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<PropertyId>(i);
  // With six built-in names in place, the first new name gets id 6.
  names.emplace_back(name);
  return static_cast<PropertyId>(names.size() - 1);
}

const std::string& Name(PropertyId id) {
  static const std::string empty;
  auto& names = Names();
  return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : empty;
}

}  // namespace eng::ShaderProperty
