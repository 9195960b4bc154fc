#include "game/glyphs/glyph_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_recognition.h"
#include "game/glyphs/human_strokes.h"

namespace game {

namespace {

// Interpolates between the two nearest ranks, so the input must be sorted ascending. With 5 scores
// and fraction 0.10 the position is 0.4, which gives the lowest score plus 0.4 of the step to the
// second.
float Percentile(const std::vector<float>& sorted, float fraction) {
  if (sorted.empty()) return 0.0f;
  const float at = fraction * static_cast<float>(sorted.size() - 1);
  const size_t below = static_cast<size_t>(std::floor(at));
  // At fraction 1 the position is the last element, and there is none above it to read.
  const size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<float>(below));
}

// Each glyph draws from its own sequence, so editing one template leaves the others' strokes alone.
uint64_t SeedFor(uint64_t seed, const std::string& id) {
  // Mixes the seed and the id byte by byte, without std::hash, whose results may differ between
  // standard libraries. Unsigned overflow simply wraps.
  uint64_t h = 14695981039346656037ull ^ seed;
  for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

}  // namespace

const GlyphScores* GlyphReport::Find(const std::string& id) const {
  for (const GlyphScores& g : glyphs)
    if (g.id == id) return &g;
  return nullptr;
}

// A result of 0 also covers pairs that were not measured, such as a glyph with itself.
float GlyphReport::Confusion(const std::string& drawn, const std::string& readAs) const {
  for (const GlyphConfusion& c : confusions)
    if (c.drawn == drawn && c.readAs == readAs) return c.rate;
  return 0.0f;
}

std::string GlyphReport::ToText(size_t worstPairs) const {
  std::string text;
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %6s %6s | %7s %7s %7s %7s | %6s %6s %6s %6s %6s | %7s\n", "glyph", "min", "max",
                "correct", "alone", "perfect", "reverse", "p10", "p25", "p50", "p75", "p90", "false+");
  text += line;
  for (const GlyphScores& g : glyphs) {
    // A swipe shows a minimum of 0 because its match counts whatever the score.
    std::snprintf(line, sizeof line,
                  "%-10s %6.2f %6.2f | %6.1f%% %6.1f%% %6.1f%% %6.1f%% | %6.2f %6.2f %6.2f %6.2f %6.2f | %6.1f%%\n",
                  g.id.c_str(), g.swipe ? 0.0f : g.minConfidence, g.maxConfidence, 100 * g.correctAllVisible,
                  100 * g.acceptedAlone, 100 * g.perfectAlone, 100 * g.reversedAccepted, g.p10, g.p25, g.p50, g.p75,
                  g.p90, 100 * g.falseAccept);
    text += line;
  }
  std::snprintf(line, sizeof line, "all shapes: p10 %.2f, median %.2f, p90 %.2f; %.1f%% below their MinConfidence\n",
                shapeP10, shapeP50, shapeP90, 100 * shapeBelowMin);
  text += line;
  text += "\nmost confused pairs (drawn -> read as, with only the two visible):\n";
  for (size_t i = 0; i < std::min(worstPairs, confusions.size()); ++i) {
    const GlyphConfusion& c = confusions[i];
    // The pairs are sorted by falling rate, so the rest are 0 as well.
    if (c.rate <= 0.0f) break;
    std::snprintf(line, sizeof line, "  %-10s -> %-10s %5.1f%%\n", c.drawn.c_str(), c.readAs.c_str(), 100 * c.rate);
    text += line;
  }
  return text;
}

GlyphReport MeasureGlyphs(std::span<const std::shared_ptr<GlyphConfig>> configs, const GlyphReportOptions& options) {
  GlyphRecognition recognition;
  const std::vector<const GlyphConfig*> glyphs = recognition.AddGlyphs(configs);
  GlyphRecognition::Filter all, alone, others, pair;
  for (const GlyphConfig* g : glyphs) all.insert(g->Id);

  GlyphReport report;
  std::vector<int> confused(glyphs.size() * glyphs.size(), 0);
  std::vector<eng::Vec2> raw, stroke;
  std::vector<float> scores, shapeScores;
  int shapeStrokes = 0, shapeBelow = 0;
  const int perDirection = std::max(1, options.strokesPerDirection);
  for (size_t gi = 0; gi < glyphs.size(); ++gi) {
    const GlyphConfig& glyph = *glyphs[gi];
    HumanHand hand(SeedFor(options.seed, glyph.Id));
    alone = {glyph.Id};
    others = all;
    others.erase(glyph.Id);
    int correct = 0, accepted = 0, perfect = 0, reversedAccepted = 0, falseAccepted = 0;
    scores.clear();
    for (int k = 0; k < 2 * perDirection; ++k) {
      const bool reversed = k >= perDirection;
      hand.Draw(glyph.Id, glyph.Points, options.profile, eng::Vec2(540.0f, 900.0f), options.size, reversed, raw);
      ThinStroke(raw, options.spacing, stroke);

      recognition.SetFilter(all);
      GlyphRecognition::Match m = recognition.Recognize(stroke);
      if (m.accepted && m.glyph == &glyph) ++correct;

      recognition.SetFilter(alone);
      m = recognition.Recognize(stroke);
      scores.push_back(m.glyph ? m.score : 0.0f);
      if (!glyph.IsSwipe()) {
        shapeScores.push_back(scores.back());
        ++shapeStrokes;
        if (scores.back() < glyph.MinConfidence) ++shapeBelow;
      }
      if (m.accepted) {
        ++accepted;
        if (reversed) ++reversedAccepted;
        if (m.score >= glyph.MaxConfidence) ++perfect;
      }

      recognition.SetFilter(others);
      if (recognition.Recognize(stroke).accepted) ++falseAccepted;

      for (size_t hi = 0; hi < glyphs.size(); ++hi) {
        if (hi == gi) continue;
        pair = {glyph.Id, glyphs[hi]->Id};
        recognition.SetFilter(pair);
        m = recognition.Recognize(stroke);
        if (m.accepted && m.glyph == glyphs[hi]) ++confused[gi * glyphs.size() + hi];
      }
    }
    const float total = static_cast<float>(2 * perDirection);
    std::sort(scores.begin(), scores.end());
    GlyphScores& s = report.glyphs.emplace_back();
    s.id = glyph.Id;
    s.swipe = glyph.IsSwipe();
    s.minConfidence = glyph.MinConfidence;
    s.maxConfidence = glyph.MaxConfidence;
    s.correctAllVisible = static_cast<float>(correct) / total;
    s.acceptedAlone = static_cast<float>(accepted) / total;
    s.perfectAlone = static_cast<float>(perfect) / total;
    s.reversedAccepted = static_cast<float>(reversedAccepted) / static_cast<float>(perDirection);
    s.falseAccept = static_cast<float>(falseAccepted) / total;
    s.p10 = Percentile(scores, 0.10f);
    s.p25 = Percentile(scores, 0.25f);
    s.p50 = Percentile(scores, 0.50f);
    s.p75 = Percentile(scores, 0.75f);
    s.p90 = Percentile(scores, 0.90f);
    for (size_t hi = 0; hi < glyphs.size(); ++hi)
      if (hi != gi)
        report.confusions.push_back(
            {glyph.Id, glyphs[hi]->Id, static_cast<float>(confused[gi * glyphs.size() + hi]) / total});
  }
  std::sort(shapeScores.begin(), shapeScores.end());
  report.shapeP10 = Percentile(shapeScores, 0.10f);
  report.shapeP50 = Percentile(shapeScores, 0.50f);
  report.shapeP90 = Percentile(shapeScores, 0.90f);
  report.shapeBelowMin = shapeStrokes ? static_cast<float>(shapeBelow) / static_cast<float>(shapeStrokes) : 0.0f;
  std::stable_sort(report.confusions.begin(), report.confusions.end(),
                   [](const GlyphConfusion& a, const GlyphConfusion& b) { return a.rate > b.rate; });
  return report;
}

const GlyphAcrossSets* VisibleSetsReport::Find(const std::string& id) const {
  for (const GlyphAcrossSets& g : glyphs)
    if (g.id == id) return &g;
  return nullptr;
}

std::string VisibleSetsReport::ToText() const {
  std::string text;
  char line[256];
  for (const VisibleSetScore& set : sets) {
    std::string names;
    for (const std::string& id : set.ids) names += (names.empty() ? "" : " ") + id;
    std::snprintf(line, sizeof line, "  %-44s worst %-10s %5.1f%%", names.c_str(), set.worst.c_str(),
                  100 * set.worstCorrect);
    text += line;
    if (!set.partner.empty()) {
      std::snprintf(line, sizeof line, ", as %-10s %4.1f%%", set.partner.c_str(), 100 * set.partnerRate);
      text += line;
    }
    text += "\n";
  }
  text += "\nper glyph, over the sets it appears in (read as itself):\n";
  for (const GlyphAcrossSets& g : glyphs) {
    std::snprintf(line, sizeof line, "  %-10s %3d sets, least %5.1f%%, mean %5.1f%%\n", g.id.c_str(), g.sets,
                  100 * g.least, 100 * g.mean);
    text += line;
  }
  std::snprintf(line, sizeof line, "all sets and glyphs: mean %.2f%%\n", 100 * mean);
  text += line;
  return text;
}

VisibleSetsReport MeasureVisibleSets(std::span<const std::shared_ptr<GlyphConfig>> configs,
                                     std::span<const std::vector<std::string>> sets,
                                     const GlyphReportOptions& options) {
  GlyphRecognition recognition;
  const std::vector<const GlyphConfig*> glyphs = recognition.AddGlyphs(configs);
  auto indexOf = [&](const std::string& id) -> int {
    for (size_t i = 0; i < glyphs.size(); ++i)
      if (glyphs[i]->Id == id) return static_cast<int>(i);
    return -1;
  };

  // Every glyph's strokes are drawn once and read against each set it belongs to.
  const int count = std::max(1, 2 * options.strokesPerDirection);
  std::vector<std::vector<std::vector<eng::Vec2>>> strokes(glyphs.size());
  std::vector<eng::Vec2> raw;
  for (size_t gi = 0; gi < glyphs.size(); ++gi) {
    HumanHand hand(SeedFor(options.seed ^ 0x5e7, glyphs[gi]->Id));
    strokes[gi].resize(static_cast<size_t>(count));
    for (std::vector<eng::Vec2>& stroke : strokes[gi]) {
      hand.Draw(glyphs[gi]->Id, glyphs[gi]->Points, options.profile, eng::Vec2(540.0f, 900.0f), options.size, false,
                raw);
      ThinStroke(raw, options.spacing, stroke);
    }
  }

  VisibleSetsReport report;
  std::vector<GlyphAcrossSets> across(glyphs.size());
  double sum = 0.0;
  int pairs = 0;
  std::vector<std::vector<int>> seen;
  GlyphRecognition::Filter filter;
  std::vector<int> readAs(glyphs.size());
  for (const std::vector<std::string>& ids : sets) {
    std::vector<int> members;
    for (const std::string& id : ids)
      if (int i = indexOf(id); i >= 0 && std::find(members.begin(), members.end(), i) == members.end())
        members.push_back(i);
    if (members.empty()) continue;
    std::vector<int> sorted = members;
    std::sort(sorted.begin(), sorted.end());
    if (std::find(seen.begin(), seen.end(), sorted) != seen.end()) continue;
    seen.push_back(sorted);

    VisibleSetScore& score = report.sets.emplace_back();
    filter.clear();
    for (int i : members) {
      score.ids.push_back(glyphs[static_cast<size_t>(i)]->Id);
      filter.insert(glyphs[static_cast<size_t>(i)]->Id);
    }
    recognition.SetFilter(filter);
    for (int gi : members) {
      std::fill(readAs.begin(), readAs.end(), 0);
      int correct = 0;
      for (const std::vector<eng::Vec2>& stroke : strokes[static_cast<size_t>(gi)]) {
        const GlyphRecognition::Match m = recognition.Recognize(stroke);
        if (!m.accepted) continue;
        if (m.glyph == glyphs[static_cast<size_t>(gi)]) ++correct;
        else if (int other = indexOf(m.glyph->Id); other >= 0) ++readAs[static_cast<size_t>(other)];
      }
      const float rate = static_cast<float>(correct) / static_cast<float>(count);
      GlyphAcrossSets& g = across[static_cast<size_t>(gi)];
      g.least = std::min(g.least, rate);
      g.mean += rate;
      ++g.sets;
      sum += rate;
      ++pairs;
      if (rate < score.worstCorrect || score.worst.empty()) {
        score.worstCorrect = rate;
        score.worst = glyphs[static_cast<size_t>(gi)]->Id;
        const auto most = std::max_element(readAs.begin(), readAs.end());
        score.partner = *most > 0 ? glyphs[static_cast<size_t>(most - readAs.begin())]->Id : std::string();
        score.partnerRate = static_cast<float>(*most) / static_cast<float>(count);
      }
    }
  }
  for (size_t gi = 0; gi < glyphs.size(); ++gi) {
    GlyphAcrossSets& g = across[gi];
    if (g.sets == 0) continue;
    g.id = glyphs[gi]->Id;
    g.mean /= static_cast<float>(g.sets);
    report.glyphs.push_back(g);
  }
  report.mean = pairs ? static_cast<float>(sum / pairs) : 0.0f;
  return report;
}

}  // namespace game
