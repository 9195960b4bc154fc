// Small helpers on lists of texts and on UI rectangles.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

class ExtensionMethods {
 public:
  // Some text of `collection` equals some text of `check`.
  static bool ContainsAtLeastOneSame(const std::vector<std::string>& collection, const std::vector<std::string>& check);
  static bool Contains(const std::vector<std::string>& collection, const std::string& collect);
  // The entries of `collection` that `filter` contains, in collection order.
  static std::vector<std::string> Collect(const std::vector<std::string>& collection, const std::vector<std::string>& filter);

  // In-place Fisher-Yates shuffle with a freshly seeded generator.
  template <class T>
  static void Shuffle(std::vector<T>& array) {
    std::mt19937 rng(std::random_device{}());
    for (size_t n = array.size(); n > 1; --n) {
      size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(rng);
      std::swap(array[n - 1], array[k]);
    }
  }

  static void SetDefaultScale(eng::Transform* trans);
  // Pivot and both anchors at the same normalised point.
  static void SetPivotAndAnchors(eng::RectTransform* trans, eng::Vec2 aVec);
  static eng::Vec2 GetSize(const eng::RectTransform* trans);
  static float GetWidth(const eng::RectTransform* trans);
  static float GetHeight(const eng::RectTransform* trans);
  // The alpha of the element's image, and of every image below it when recursive.
  static void SetAlpha(eng::Transform* trans, float value, bool recursive);
  // Local x and y of the pivot.
  static void SetPositionOfPivot(eng::Transform* trans, eng::Vec2 newPos);
  // World x or y.
  static void SetX(eng::Transform* trans, float x);
  static void SetY(eng::Transform* trans, float y);
  // Places the named corner at a local position, whatever the pivot.
  static void SetLeftBottomPosition(eng::RectTransform* trans, eng::Vec2 newPos);
  static void SetLeftTopPosition(eng::RectTransform* trans, eng::Vec2 newPos);
  static void SetRightBottomPosition(eng::RectTransform* trans, eng::Vec2 newPos);
  static void SetRightTopPosition(eng::RectTransform* trans, eng::Vec2 newPos);
  // Resizes around the pivot by moving both offset corners.
  static void SetSize(eng::RectTransform* trans, eng::Vec2 newSize);
  static void SetWidth(eng::RectTransform* trans, float newSize);
  static void SetHeight(eng::RectTransform* trans, float newSize);
};

}  // namespace game
