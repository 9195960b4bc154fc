#include "engine/render/image_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/sprite.h"

namespace eng {

namespace {

// Projects p on the line and clamps to the segment, so past an end the distance is to that end
// point. For a = (0,0), b = (10,0), p = (13,4), t is 1.3 clamped to 1 and the result is 5. A
// segment of zero length counts as the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Distance to the outline of a polygon, negative inside (even-odd).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& pts) {
  float d = std::numeric_limits<float>::max();
  bool inside = false;
  // j starts at the last point, so the closing edge is included without repeating the first point.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
    const Vec2 &a = pts[i], &b = pts[j];
    // Counts edges crossed by a ray towards +x. Comparing with > on both ends counts a shared
    // vertex once and skips horizontal edges, which would otherwise divide by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -d : d;
}

float RoundedRectDistance(Vec2 p, const Rect& r, float radius) {
  Vec2 c = r.center();
  Vec2 half = r.size() * 0.5f;
  // A radius above half the shorter side is reduced: a 20 x 10 rectangle with radius 8 uses 5 and
  // gets semicircular ends.
  radius = std::min(radius, std::min(half.x, half.y));
  Vec2 q = glm::abs(p - c) - half + Vec2(radius);
  // The length term measures from the corner's centre or a straight side; the min term takes over
  // deeper inside, where both parts of q are negative.
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Needs at least one point, or the box comes out inverted; the callers return early on too short
// lists.
Rect BoxOf(const std::vector<Vec2>& pts, float pad) {
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const Vec2& p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect{lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

}  // namespace

Color Paint::At(Vec2 p) const {
  switch (kind) {
    case Kind::Solid: return a;
    case Kind::Linear: {
      Vec2 d = to - from;
      float len2 = glm::dot(d, d);
      // Clamping extends the end colours beyond from and to. If the two points coincide, t is 0
      // and the paint is plain `a`.
      float t = len2 > 0.0f ? std::clamp(glm::dot(p - from, d) / len2, 0.0f, 1.0f) : 0.0f;
      return LerpColor(a, b, t);
    }
    case Kind::Radial: {
      float radius = glm::length(to - from);
      float t = radius > 0.0f ? std::clamp(glm::length(p - from) / radius, 0.0f, 1.0f) : 0.0f;
      return LerpColor(a, b, t);
    }
  }
  return a;
}

void ImagePainter::Clear(const Color& c) {
  for (int y = 0; y < image_.height; ++y)
    for (int x = 0; x < image_.width; ++x) image_.SetPixel(x, y, c);
}

// Source-over blending with colours not premultiplied by alpha. Dividing by outA keeps edges clean
// on a transparent image: red at coverage 0.5 over alpha 0 stays full red with alpha 0.5, instead
// of darkening.
void ImagePainter::Blend(int x, int y, Color src, float coverage) {
  float sa = src.a * coverage;
  if (sa <= 0.0f) return;
  Color dst = image_.GetPixel(x, y);
  float outA = sa + dst.a * (1.0f - sa);
  if (outA <= 0.0f) return;
  auto mix = [&](float s, float d) { return (s * sa + d * dst.a * (1.0f - sa)) / outA; };
  image_.SetPixel(x, y, Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA));
}

namespace {
// A pixel index for a box edge, held to the image's span first: an edge far off the image (a
// shape scaled from huge or infinite points) would not fit an int. NaN compares false, so it
// lands on the low end.
int PixelIndex(float edge, int size) {
  const float held = edge > -2.0f ? std::min(edge, static_cast<float>(size) + 2.0f) : -2.0f;
  return static_cast<int>(held);
}
}  // namespace

template <class Sdf>
void ImagePainter::Fill(Rect box, const Paint& paint, float softness, Sdf sdf) {
  int x0 = std::max(0, PixelIndex(std::floor(box.x), image_.width) - 1);
  int y0 = std::max(0, PixelIndex(std::floor(box.y), image_.height) - 1);
  int x1 = std::min(image_.width - 1, PixelIndex(std::ceil(box.xMax()), image_.width) + 1);
  int y1 = std::min(image_.height - 1, PixelIndex(std::ceil(box.yMax()), image_.height) + 1);
  const float edge = std::max(softness, 1.0f);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float d = sdf(p);
      // Coverage of a pixel by the shape: 1 px anti-aliasing, or a wider soft edge.
      float coverage = std::clamp(0.5f - d / edge, 0.0f, 1.0f);
      if (coverage > 0.0f) Blend(x, y, paint.At(p), coverage);
    }
}

void ImagePainter::FillCircle(Vec2 c, float r, const Paint& paint) {
  Fill(Rect{c.x - r, c.y - r, 2 * r, 2 * r}, paint, 1.0f, [&](Vec2 p) { return glm::length(p - c) - r; });
}

void ImagePainter::StrokeCircle(Vec2 c, float r, float width, const Paint& paint) {
  float o = r + width * 0.5f;
  Fill(Rect{c.x - o, c.y - o, 2 * o, 2 * o}, paint, 1.0f, [&](Vec2 p) { return std::fabs(glm::length(p - c) - r) - width * 0.5f; });
}

// With r = 10 and softness = 4, coverage is full up to 8, 0.75 at the radius, 0.5 at 12 and 0 from
// 16 outwards.
void ImagePainter::SoftCircle(Vec2 c, float r, float softness, const Paint& paint) {
  // The fade is 2 x softness wide and centred half a softness past the radius, so it reaches
  // nothing only at r + 1.5 softness; a smaller box cut the glow off in a visible square.
  float o = r + softness * 1.5f;
  // Shift the distance so the fade runs from the radius outwards.
  Fill(Rect{c.x - o, c.y - o, 2 * o, 2 * o}, paint, softness * 2.0f,
       [&](Vec2 p) { return glm::length(p - c) - r - softness * 0.5f; });
}

void ImagePainter::FillRoundedRect(const Rect& r, float radius, const Paint& paint) {
  Fill(r, paint, 1.0f, [&](Vec2 p) { return RoundedRectDistance(p, r, radius); });
}

void ImagePainter::StrokeRoundedRect(const Rect& r, float radius, float width, const Paint& paint) {
  Rect box{r.x - width, r.y - width, r.width + 2 * width, r.height + 2 * width};
  Fill(box, paint, 1.0f, [&](Vec2 p) { return std::fabs(RoundedRectDistance(p, r, radius)) - width * 0.5f; });
}

void ImagePainter::FillPolygon(const std::vector<Vec2>& pts, const Paint& paint) {
  if (pts.size() < 3) return;
  Fill(BoxOf(pts, 1.0f), paint, 1.0f, [&](Vec2 p) { return PolygonDistance(p, pts); });
}

void ImagePainter::StrokePolygon(const std::vector<Vec2>& pts, float width, const Paint& paint) {
  if (pts.size() < 2) return;
  Fill(BoxOf(pts, width), paint, 1.0f, [&](Vec2 p) { return std::fabs(PolygonDistance(p, pts)) - width * 0.5f; });
}

void ImagePainter::StrokePolyline(const std::vector<Vec2>& pts, float width, const Paint& paint) {
  if (pts.empty()) return;
  Fill(BoxOf(pts, width), paint, 1.0f, [&](Vec2 p) {
    // Taking the smallest distance over all segments before blending means overlaps are painted
    // once, so a translucent line has no darker joints. It also rounds caps and joins, and a
    // single point becomes a dot.
    float d = glm::length(p - pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
    return d - width * 0.5f;
  });
}

std::vector<Vec2> ImagePainter::RegularPolygon(Vec2 c, float r, int sides, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < sides; ++i) {
    // Angles run anticlockwise with y up, so the default rotation of 90 puts the first corner at
    // the top.
    float a = (rotation + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kDeg2Rad;
    pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return pts;
}

std::vector<Vec2> ImagePainter::Star(Vec2 c, float outer, float inner, int points, float rotation) {
  std::vector<Vec2> pts;
  // Even steps use the outer radius and odd ones the inner: 5 points make 10 vertices, 36 degrees
  // apart.
  for (int i = 0; i < points * 2; ++i) {
    float a = (rotation + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDeg2Rad;
    pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? outer : inner));
  }
  return pts;
}

std::shared_ptr<Texture> MakeTexture(Image image, std::string name) {
  return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Sprite> MakeSprite(Image image, std::string name, float pixelsPerUnit, Vec2 pivot) {
  // The name is copied into the texture because the sprite needs it too; the pixels are moved.
  auto sprite = Sprite::FromTexture(MakeTexture(std::move(image), name), name, pixelsPerUnit);
  sprite->pivot = pivot;
  return sprite;
}

}  // namespace eng
