/*
 * Keeps names and draw positions in two parallel vectors indexed by layer id. Ids follow the order
 * of first use and never change; SetOrder rewrites only the positions.
 */
#include "engine/render/sorting_layer.h"

#include <algorithm>

namespace eng {

namespace {
struct Layers {
  std::vector<std::string> names{"Default"};  // by id
  std::vector<int> value{0};                  // draw position by id
};
Layers& L() {
  static Layers layers;
  return layers;
}
}  // namespace

int SortingLayer::NameToID(std::string_view name) {
  Layers& l = L();
  for (size_t i = 0; i < l.names.size(); ++i)
    if (l.names[i] == name) return static_cast<int>(i);
  // One above the highest position in use: with positions 0, 1 and 2, the new layer gets 3.
  int top = l.value.empty() ? 0 : *std::max_element(l.value.begin(), l.value.end()) + 1;
  l.names.emplace_back(name);
  l.value.push_back(top);
  return static_cast<int>(l.names.size() - 1);
}

const std::string& SortingLayer::IDToName(int id) {
  static const std::string empty;
  Layers& l = L();
  return id >= 0 && static_cast<size_t>(id) < l.names.size() ? l.names[static_cast<size_t>(id)] : empty;
}

int SortingLayer::GetLayerValueFromID(int id) {
  Layers& l = L();
  return id >= 0 && static_cast<size_t>(id) < l.value.size() ? l.value[static_cast<size_t>(id)] : 0;
}

void SortingLayer::SetOrder(const std::vector<std::string>& bottomToTop) {
  for (const std::string& n : bottomToTop) NameToID(n);
  Layers& l = L();
  int next = 0;
  for (const std::string& n : bottomToTop) l.value[static_cast<size_t>(NameToID(n))] = next++;
  // Unlisted layers follow in id order: with Default, A and B known, the list {B, A} gives B 0, A
  // 1 and Default 2.
  for (size_t i = 0; i < l.names.size(); ++i)
    if (std::find(bottomToTop.begin(), bottomToTop.end(), l.names[i]) == bottomToTop.end()) l.value[i] = next++;
}

}  // namespace eng
