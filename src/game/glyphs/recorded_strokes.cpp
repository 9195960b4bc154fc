#include "game/glyphs/recorded_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_recognition.h"

namespace game {

namespace {

bool ReadStroke(const nlohmann::json& j, RecordedStroke& out, std::string& why) {
  if (!j.is_object()) return why = "not an object", false;
  const auto visible = j.find("visible");
  const auto points = j.find("points");
  if (visible == j.end() || !visible->is_array()) return why = "no \"visible\" list", false;
  if (points == j.end() || !points->is_array()) return why = "no \"points\" list", false;
  for (const auto& id : *visible) {
    if (!id.is_string()) return why = "a visible glyph that is not a text", false;
    out.visible.push_back(id.get<std::string>());
  }
  for (const auto& p : *points) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      return why = "a point that is not two numbers", false;
    const double x = p[0].get<double>(), y = p[1].get<double>();
    // Screen pixels: a point beyond any screen is damage, not a stroke.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6)
      return why = "a point off any screen", false;
    out.points.emplace_back(static_cast<float>(x), static_cast<float>(y));
  }
  auto text = [&](const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  out.meant = text("glyph");
  if (out.meant.empty() && out.visible.size() == 1) out.meant = out.visible.front();
  if (out.meant.empty()) out.meant = text("read");
  return true;
}

float Percentile(std::vector<float>& values, float fraction) {
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<float>(values.size() - 1) + 0.5f)];
}

}  // namespace

std::vector<RecordedStroke> ReadRecordedStrokes(std::string_view text, std::vector<std::string>& skipped) {
  std::vector<RecordedStroke> strokes;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    RecordedStroke stroke;
    std::string why;
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) why = "not JSON";
    if (why.empty() && ReadStroke(j, stroke, why)) {
      strokes.push_back(std::move(stroke));
      continue;
    }
    skipped.push_back("line " + std::to_string(number) + ": " + why);
  }
  return strokes;
}

std::string ScoreRecordedStrokes(std::span<const std::shared_ptr<GlyphConfig>> configs,
                                 std::span<const RecordedStroke> strokes) {
  GlyphRecognition recognition;
  const std::vector<const GlyphConfig*> glyphs = recognition.AddGlyphs(configs);
  struct Tally {
    int strokes = 0, withScreen = 0, alone = 0, below = 0, perfect = 0;
    std::vector<float> scores;
    std::map<std::string, int> takenFor;
  };
  std::map<std::string, Tally> byGlyph;
  std::map<std::string, int> unknownReadAs, notInSet;
  int unknown = 0;
  GlyphRecognition::Filter filter;
  for (const RecordedStroke& stroke : strokes) {
    filter.clear();
    filter.insert(stroke.visible.begin(), stroke.visible.end());
    recognition.SetFilter(filter);
    const GlyphRecognition::Match onScreen = recognition.Recognize(stroke.points);
    const GlyphConfig* meant = stroke.meant.empty() ? nullptr : recognition.Find(stroke.meant);
    if (!meant) {
      ++unknown;
      ++(stroke.meant.empty() ? unknownReadAs[onScreen.accepted ? onScreen.glyph->Id : "nothing"] : notInSet[stroke.meant]);
      continue;
    }
    Tally& t = byGlyph[meant->Id];
    ++t.strokes;
    if (onScreen.accepted && onScreen.glyph == meant) ++t.withScreen;
    else if (onScreen.accepted) ++t.takenFor[onScreen.glyph->Id];
    filter = {meant->Id};
    recognition.SetFilter(filter);
    const GlyphRecognition::Match alone = recognition.Recognize(stroke.points);
    const float score = alone.glyph ? alone.score : 0.0f;
    t.scores.push_back(score);
    if (alone.accepted) ++t.alone;
    if (!meant->IsSwipe() && score < meant->MinConfidence) ++t.below;
    if (alone.accepted && score >= meant->MaxConfidence) ++t.perfect;
  }

  std::string text;
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %7s | %7s %7s | %7s %7s | %6s %7s | %s\n", "glyph", "strokes", "screen",
                "alone", "p10", "median", "below", "perfect", "taken for");
  text += line;
  for (const GlyphConfig* g : glyphs) {
    auto it = byGlyph.find(g->Id);
    if (it == byGlyph.end()) continue;
    Tally& t = it->second;
    const float n = static_cast<float>(t.strokes);
    std::string taken;
    for (const auto& [id, count] : t.takenFor) {
      std::snprintf(line, sizeof line, "%s%s %.1f%%", taken.empty() ? "" : ", ", id.c_str(), 100.0f * count / n);
      taken += line;
    }
    const float p10 = Percentile(t.scores, 0.1f), p50 = Percentile(t.scores, 0.5f);
    std::snprintf(line, sizeof line, "%-10s %7d | %6.1f%% %6.1f%% | %7.2f %7.2f | %5.1f%% %6.1f%% | %s\n", g->Id.c_str(),
                  t.strokes, 100.0f * t.withScreen / n, 100.0f * t.alone / n, p10, p50, 100.0f * t.below / n,
                  100.0f * t.perfect / n, taken.empty() ? "-" : taken.c_str());
    text += line;
  }
  text += "screen: read as itself with the glyphs then on screen; alone: accepted with only itself visible;\n"
          "p10, median: its own template's score (swipes on the 180 scale); below: under its MinConfidence.\n";
  if (unknown > 0) {
    std::snprintf(line, sizeof line, "%d strokes of no known glyph:", unknown);
    text += line;
    for (const auto& [id, count] : unknownReadAs) {
      std::snprintf(line, sizeof line, " now read as %s %d;", id.c_str(), count);
      text += line;
    }
    for (const auto& [id, count] : notInSet) {
      std::snprintf(line, sizeof line, " meant %s (not a glyph of the set) %d;", id.c_str(), count);
      text += line;
    }
    text += "\n";
  }
  return text;
}

}  // namespace game
