// Cost of recognising one finished stroke: the unistroke recognizer against 40 templates
// (20 shapes, each saved as drawn and reversed) with a 64-point candidate, the stroke
// preparation alone, and the swipe recognizer. Reports heap allocations per call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/alloc_counter.h"
#include "game/glyphs/dollar_recognizer.h"
#include "game/glyphs/stroke_preparation.h"
#include "game/glyphs/swipe_recognizer.h"

namespace {

using Stroke = std::vector<eng::Vec2>;

// Resamples the path through the corners into points evenly spaced by length, from the first
// corner to the last. It reads corners 0 and 1 and divides by points - 1, so it needs at least two
// corners and two points. The corners (0,0), (50,90), (100,0) with 40 points give two legs of
// about 103 and a spacing of about 5.3.
Stroke Polyline(const Stroke& corners, int points) {
  float total = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  Stroke out;
  for (int k = 0; k < points; ++k) {
    float at = total * static_cast<float>(k) / static_cast<float>(points - 1);
    size_t i = 1;
    // Whole segments are taken off the distance until the rest falls inside segment i. Stopping at
    // the last segment keeps i in range when rounding leaves a little distance over.
    while (i + 1 < corners.size() && glm::distance(corners[i - 1], corners[i]) < at) {
      at -= glm::distance(corners[i - 1], corners[i]);
      ++i;
    }
    float len = glm::distance(corners[i - 1], corners[i]);
    // Two corners in the same place give a length of zero, so the division is skipped; the cap at
    // 1 keeps rounding from overshooting the end corner.
    out.push_back(corners[i - 1] + (corners[i] - corners[i - 1]) * (len > 0.0f ? std::fmin(at / len, 1.0f) : 0.0f));
  }
  return out;
}

// Samples the function at evenly spaced t from 0 to 1, both ends included, so it needs at least
// two points. Spacing along the drawn line varies with the curve's speed, unlike in Polyline.
template <typename F>
Stroke Curve(int points, F at) {
  Stroke out;
  for (int k = 0; k < points; ++k) out.push_back(at(static_cast<float>(k) / static_cast<float>(points - 1)));
  return out;
}

// Joins corners on a circle of radius 100, jumping step corners at a time and ending where it
// began. Step 1 draws the outline; 5 sides with step 2 visit corners 0, 2, 4, 1, 3, 0, a
// five-pointed star. To reach every corner, step and sides must share no factor.
Stroke RegularPolygon(int sides, int step) {
  Stroke corners;
  for (int k = 0; k <= sides; ++k) {
    float a = 2.0f * eng::kPi * static_cast<float>((k * step) % sides) / static_cast<float>(sides);
    corners.push_back({100.0f * std::sin(a), 100.0f * std::cos(a)});
  }
  return Polyline(corners, 60);
}

// Corners lie 25 apart with the odd ones raised to 80, so 2 teeth give (0,0), (25,80), (50,0),
// (75,80), (100,0).
Stroke ZigZag(int teeth) {
  Stroke corners;
  for (int k = 0; k <= 2 * teeth; ++k) corners.push_back({25.0f * static_cast<float>(k), k % 2 ? 80.0f : 0.0f});
  return Polyline(corners, 50);
}

// The order matters: a shape's index becomes its glyph name in Library, Candidate traces index 3,
// and RunRecognize expects the answer "glyph3".
std::vector<Stroke> TwentyShapes() {
  const float pi = eng::kPi;
  return {
      RegularPolygon(3, 1), RegularPolygon(4, 1), RegularPolygon(5, 1), RegularPolygon(6, 1),
      RegularPolygon(7, 1), RegularPolygon(5, 2), RegularPolygon(7, 3),
      ZigZag(2), ZigZag(3), ZigZag(4), ZigZag(5),
      Curve(70, [pi](float t) { float a = 4.0f * pi * t; return eng::Vec2(t * 100.0f * std::cos(a), t * 100.0f * std::sin(a)); }),
      Curve(70, [pi](float t) { return eng::Vec2(100.0f * std::sin(2.0f * pi * t), 60.0f * std::sin(4.0f * pi * t)); }),
      Curve(70, [pi](float t) { return eng::Vec2(100.0f * std::sin(6.0f * pi * t), 100.0f * std::sin(4.0f * pi * t)); }),
      Polyline({{0, 0}, {50, 90}, {100, 0}}, 40),
      Polyline({{0, 40}, {30, 0}, {100, 100}}, 40),
      Curve(60, [pi](float t) { return eng::Vec2(60.0f * std::sin(2.0f * pi * t), 200.0f * t); }),
      Curve(50, [pi](float t) { return eng::Vec2(100.0f * std::cos(pi * t), 100.0f * std::sin(pi * t)); }),
      Polyline({{0, 0}, {0, 100}, {70, 0}, {70, 100}}, 50),
      Curve(60, [pi](float t) { float a = 2.4f * pi * t; return eng::Vec2(150.0f * t - 40.0f * std::sin(a), 60.0f * std::cos(a) - 60.0f); }),
  };
}

// A player's imperfect 64-point trace of the fourth shape: shifted, resized, turned, jittered.
Stroke Candidate(const std::vector<Stroke>& shapes) {
  const Stroke& s = shapes[3];
  Stroke out;
  uint32_t seed = 7;
  const float c = std::cos(0.15f), sn = std::sin(0.15f);
  for (int k = 0; k < 64; ++k) {
    // Spreads 64 picks over the shape's 60 points, from index 0 to 59. Integer division repeats a
    // few of them: k = 0 and k = 1 both give index 0, k = 2 gives index 1.
    eng::Vec2 p = s[static_cast<size_t>(k) * (s.size() - 1) / 63];
    // Unsigned arithmetic wraps, and the fixed seed gives the same jitter on each run, so results
    // stay comparable.
    seed = seed * 1664525u + 1013904223u;
    // The top 12 bits give 0 to 4095, which maps to a jitter from -3 to just under 3.
    float jitter = static_cast<float>(seed >> 20) / 4096.0f * 6.0f - 3.0f;
    // Turns the point by 0.15 radians (about 8.6 degrees), enlarges it 1.7 times, then shifts it.
    // The jitter is one number added to both x and y, so it moves the point along a diagonal.
    out.push_back(eng::Vec2(300.0f, 500.0f) + 1.7f * eng::Vec2(p.x * c - p.y * sn, p.x * sn + p.y * c) + jitter);
  }
  return out;
}

struct Library {
  game::DollarRecognizer recognizer;
  game::DollarRecognizer::Filter filter;
  Stroke candidate;

  explicit Library(float rotationTolerance) {
    std::vector<Stroke> shapes = TwentyShapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
      std::string name = "glyph" + std::to_string(i);
      recognizer.SavePattern(name, shapes[i], rotationTolerance);
      // The reversed copy shares the name, so a match in either drawing direction reports the same
      // glyph.
      recognizer.SavePattern(name, Stroke(shapes[i].rbegin(), shapes[i].rend()), rotationTolerance);
      filter.insert(name);
    }
    recognizer.SetFilter(filter);
    candidate = Candidate(shapes);
  }
};

void RunRecognize(benchmark::State& state, float rotationTolerance) {
  Library library(rotationTolerance);
  // This call runs before the allocation count is read, so first-use work is left out of the
  // figures. It also proves that the benchmark times a successful match.
  game::DollarRecognizer::Result warm = library.recognizer.Recognize(library.candidate);
  if (!warm.Match || warm.Match->Name != "glyph3") state.SkipWithError("candidate not recognised");
  uint64_t allocsBefore = bench_support::AllocationCount();
  uint64_t calls = 0;
  for (auto _ : state) {
    game::DollarRecognizer::Result r = library.recognizer.Recognize(library.candidate);
    benchmark::DoNotOptimize(r);
    ++calls;
  }
  uint64_t allocs = bench_support::AllocationCount() - allocsBefore;
  state.counters["allocs_per_call"] = static_cast<double>(allocs) / static_cast<double>(calls);
  state.counters["score"] = warm.Score;
}

// Glyphs' default tolerance: templates turned too far from the stroke skip the distance.
void BM_Recognize40Templates(benchmark::State& state) { RunRecognize(state, 30.0f); }
BENCHMARK(BM_Recognize40Templates)->Unit(benchmark::kMicrosecond);

// Worst case: every template passes the rotation check and is compared in full.
void BM_Recognize40TemplatesAllCompared(benchmark::State& state) { RunRecognize(state, 360.0f); }
BENCHMARK(BM_Recognize40TemplatesAllCompared)->Unit(benchmark::kMicrosecond);

void BM_PrepareStroke(benchmark::State& state) {
  const Stroke candidate = Candidate(TwentyShapes());
  game::PreparedStroke prepared;
  // Called once before counting, so that the loop reuses a prepared object already filled for this
  // stroke size.
  game::PrepareStroke(candidate, 64, 256.0f, prepared);
  uint64_t allocsBefore = bench_support::AllocationCount();
  uint64_t calls = 0;
  for (auto _ : state) {
    game::PrepareStroke(candidate, 64, 256.0f, prepared);
    benchmark::DoNotOptimize(prepared.vector.data());
    ++calls;
  }
  uint64_t allocs = bench_support::AllocationCount() - allocsBefore;
  state.counters["allocs_per_call"] = static_cast<double>(allocs) / static_cast<double>(calls);
}
BENCHMARK(BM_PrepareStroke)->Unit(benchmark::kMicrosecond);

// Eight straight glyphs (four directions, each as drawn and reversed); the stroke, 30 points
// heading up-left, matches the last filtered one, so every template is tried.
void BM_SwipeRecognize(benchmark::State& state) {
  game::SwipeRecognizer swipe;
  game::SwipeRecognizer::Filter filter;
  // Right, up and the two diagonals; the reversed copies saved below add the four opposite
  // headings.
  const Stroke directions[] = {{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{0, 0}, {1, 1}}, {{0, 0}, {1, -1}}};
  for (int i = 0; i < 4; ++i) {
    std::string id = "swipe" + std::to_string(i);
    swipe.SavePattern(id, directions[i]);
    swipe.SavePattern(id, Stroke(directions[i].rbegin(), directions[i].rend()));
    filter.insert(id);
  }
  swipe.SetFilter(filter);
  Stroke stroke;
  // Runs from (0,0) to (-290,292), with k % 3 adding a wobble of 0 to 2. That is the reverse of
  // the last direction, so it should match the second template of "swipe3".
  for (int k = 0; k < 30; ++k) stroke.push_back({-10.0f * static_cast<float>(k), 10.0f * static_cast<float>(k) + (k % 3)});
  if (!swipe.Recognize(stroke).first) state.SkipWithError("stroke not recognised");
  uint64_t allocsBefore = bench_support::AllocationCount();
  uint64_t calls = 0;
  for (auto _ : state) {
    auto r = swipe.Recognize(stroke);
    benchmark::DoNotOptimize(r);
    ++calls;
  }
  uint64_t allocs = bench_support::AllocationCount() - allocsBefore;
  state.counters["allocs_per_call"] = static_cast<double>(allocs) / static_cast<double>(calls);
}
BENCHMARK(BM_SwipeRecognize)->Unit(benchmark::kMicrosecond);

}  // namespace
