// Straight-swipe recognizer: glyphs that are a single straight stroke can't be told apart by
// the unistroke recognizer (its preparation removes direction and size), so this one checks
// that a stroke keeps close to a template's direction along its whole length.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace game {

class SwipeRecognizer {
 public:
  using Filter = std::unordered_set<std::string>;

  struct SwipeInfo {
    std::string Id;
    std::vector<eng::Vec2> Points;  // only the direction from point 0 to point 1 matters
  };

  float MaxDiffPerPartition = 30.0f;  // largest deviation, degrees, allowed at a check point
  int Partitions = 6;                 // check points fall about every 1/Partitions of the stroke

  SwipeRecognizer();

  // Keeps the list it is given (move it in); templates are only ever added.
  void SavePattern(std::string id, std::vector<eng::Vec2> points);

  // Only templates whose id is in `ids` can match; until a filter is set nothing does.
  // The set is held, not copied, so later changes to it take effect: it must outlive its use.
  void SetFilter(const Filter& ids) { _filter = &ids; }
  void SetFilter(const Filter&&) = delete;

  // (id, score) of the first filtered template, in the order saved, that the stroke matches;
  // (nullptr, +infinity) when none does. The id points into the library, which only grows.
  // A straight stroke along the template scores 180; deviations to one side lower the score
  // and to the other raise it. Allocates nothing once it has seen a stroke this long.
  std::pair<const std::string*, float> Recognize(std::span<const eng::Vec2> points);

  // Signed smallest turn, degrees, from direction `from` to direction `to`: in (-180, 180].
  static float Turn(float from, float to);

 private:
  bool IsMatch(const SwipeInfo& swipe, std::span<const float> directions, float& score) const;

  std::deque<SwipeInfo> _library;  // deque: saving never moves an id a result points to
  const Filter* _filter = nullptr;
  std::vector<eng::Vec2> _points;   // the stroke with repeated points dropped
  std::vector<float> _directions;   // direction of each of its segments, degrees
};

}  // namespace game
