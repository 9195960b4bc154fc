#include "game/glyphs/stroke_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/screen.h"
#include "game/data/glyph_config.h"

namespace game {

namespace {

std::unique_ptr<StrokeRecorder>& Instance() {
  static std::unique_ptr<StrokeRecorder> recorder;
  return recorder;
}

// Glyph ids are plain words; anything else is written as an escaped JSON string all the same.
void AppendString(std::string& out, const std::string& text) {
  out.push_back('"');
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void AppendNumber(std::string& out, float value) {
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", std::isfinite(value) ? value : 0.0f);
  out += number;
}

}  // namespace

bool StrokeRecorder::Start(const std::string& path, std::string& error) {
  Stop();
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  Instance() = std::make_unique<StrokeRecorder>();
  Instance()->file_ = file;
  return true;
}

void StrokeRecorder::Stop() {
  if (StrokeRecorder* r = Instance().get(); r && r->file_) std::fclose(r->file_);
  Instance().reset();
}

StrokeRecorder* StrokeRecorder::Active() { return Instance().get(); }

void StrokeRecorder::Record(std::span<const eng::Vec2> points, const GlyphRecognition::Filter& visible,
                            const GlyphRecognition::Match& match, float spacing) {
  if (!file_) return;
  // The filter is unordered; sorted, the same screen always writes the same list.
  std::vector<const std::string*> ids;
  for (const std::string& id : visible) ids.push_back(&id);
  std::sort(ids.begin(), ids.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  line_ = "{\"visible\":[";
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) line_.push_back(',');
    AppendString(line_, *ids[i]);
  }
  line_ += "],\"read\":";
  if (match.accepted && match.glyph) AppendString(line_, match.glyph->Id);
  else line_ += "null";
  line_ += ",\"best\":";
  if (match.glyph) AppendString(line_, match.glyph->Id);
  else line_ += "null";
  line_ += ",\"score\":";
  AppendNumber(line_, match.score);
  line_ += ",\"spacing\":";
  AppendNumber(line_, spacing);
  line_ += ",\"screen\":[" + std::to_string(eng::Screen::width) + "," + std::to_string(eng::Screen::height) + "]";
  line_ += ",\"points\":[";
  for (size_t i = 0; i < points.size(); ++i) {
    line_ += i ? ",[" : "[";
    AppendNumber(line_, points[i].x);
    line_.push_back(',');
    AppendNumber(line_, points[i].y);
    line_.push_back(']');
  }
  line_ += "]}\n";
  std::fwrite(line_.data(), 1, line_.size(), file_);
  std::fflush(file_);
  ++recorded_;
}

}  // namespace game
