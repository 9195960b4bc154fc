// Named sorting layers for blended renderers (sprites, particles, lines): a renderer on a later
// layer draws on top of one on an earlier layer, whatever their distances. "Default" exists from
// the start; a name used for the first time is added on top of the others unless the game set the
// full order beforehand with SetOrder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayer {
 public:
  // The id of a layer name (added on top when new). Ids are stable for the run.
  static int NameToID(std::string_view name);
  static const std::string& IDToName(int id);
  // Draw position of a layer: 0 is drawn first.
  static int GetLayerValueFromID(int id);
  static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
  // Fixes the bottom-to-top order; names missing from the list keep their place above it.
  static void SetOrder(const std::vector<std::string>& bottomToTop);
};

}  // namespace eng
