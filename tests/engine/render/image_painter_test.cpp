// The procedural image toolkit: shapes cover what they should with soft edges, paints run from
// colour to colour, strokes stay on their path; PNGs are written, or refused with the file named.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/image_painter.h"
#include "engine/render/png_writer.h"

namespace {

using eng::Color;
using eng::Image;
using eng::ImagePainter;
using eng::Paint;
using eng::Vec2;

TEST(ImagePainter, ShapesCoverTheirInsideWithAntialiasedEdges) {
  Image img(64, 64);
  ImagePainter p(img);
  p.FillCircle(Vec2(32, 32), 20.25f, Paint::Solid(Color(1, 0, 0)));
  EXPECT_EQ(img.GetPixel(32, 32), Color(1, 0, 0, 1));
  EXPECT_EQ(img.GetPixel(2, 2).a, 0.0f);
  float edge = img.GetPixel(52, 32).a;  // the pixel the rim crosses
  EXPECT_GT(edge, 0.1f);
  EXPECT_LT(edge, 0.9f);

  // A star is a concave polygon: its centre is filled, the gap between two points is not.
  Image star(64, 64);
  ImagePainter(star).FillPolygon(ImagePainter::Star(Vec2(32, 32), 30, 12, 5), Paint::Solid(Color::White()));
  EXPECT_EQ(star.GetPixel(32, 32).a, 1.0f);
  EXPECT_EQ(star.GetPixel(32, 54).a, 1.0f);  // inside the top point
  EXPECT_EQ(star.GetPixel(50, 52).a, 0.0f);  // between the top and the upper right point
}

TEST(ImagePainter, SoftCirclesFadeToNothingWithoutACutEdge) {
  Image img(96, 96);
  ImagePainter(img).SoftCircle(Vec2(48, 48), 10.0f, 10.0f, Paint::Solid(Color::White()));
  // Along a radius and along a diagonal the glow only falls, and reaches nothing smoothly.
  float previous = 1.0f;
  for (int d = 0; d < 40; ++d) {
    SCOPED_TRACE(d);
    const float along = img.GetPixel(48 + d, 48).a;
    EXPECT_LE(along, previous + 1e-6f);
    EXPECT_LT(previous - along, 0.12f) << "a jump in the fade";
    previous = along;
  }
  EXPECT_EQ(img.GetPixel(48 + 30, 48).a, 0.0f);
  const float diagonal = img.GetPixel(48 + 15, 48 + 15).a;  // 21 px out: inside the fade, outside r + softness
  EXPECT_NEAR(diagonal, img.GetPixel(48 + 21, 48).a, 0.03f) << "the glow is round, not boxed";
}

TEST(ImagePainter, PaintsAndStrokes) {
  Image img(100, 10);
  ImagePainter p(img);
  p.FillRoundedRect(eng::Rect{0, 0, 100, 10}, 0, Paint::Linear(Color(0, 0, 0), Vec2(0, 0), Color(1, 1, 1), Vec2(100, 0)));
  EXPECT_NEAR(img.GetPixel(0, 5).r, 0.0f, 0.02f);
  EXPECT_NEAR(img.GetPixel(50, 5).r, 0.5f, 0.02f);
  EXPECT_NEAR(img.GetPixel(99, 5).r, 1.0f, 0.02f);

  // Painting over blends by alpha.
  p.FillRoundedRect(eng::Rect{0, 0, 100, 10}, 0, Paint::Solid(Color(1, 0, 0, 0.5f)));
  EXPECT_NEAR(img.GetPixel(0, 5).r, 0.5f, 0.02f);
  EXPECT_NEAR(img.GetPixel(0, 5).a, 1.0f, 0.01f);

  Image line(64, 64);
  ImagePainter(line).StrokePolyline({Vec2(8, 8), Vec2(56, 8), Vec2(56, 56)}, 6, Paint::Solid(Color::White()));
  EXPECT_EQ(line.GetPixel(32, 8).a, 1.0f);
  EXPECT_EQ(line.GetPixel(56, 32).a, 1.0f);
  EXPECT_EQ(line.GetPixel(32, 32).a, 0.0f);
}

TEST(ImagePainter, ShapesFarOffTheImageOrNotANumberPaintNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<Vec2>> strokes = {
      {Vec2(-3e38f, 0), Vec2(3e38f, 0)}, {Vec2(8, 8), Vec2(inf, 8)}, {Vec2(nan, 8), Vec2(8, nan)}, {Vec2(1e30f, 1e30f), Vec2(2e30f, 1e30f)}};
  for (const std::vector<Vec2>& stroke : strokes) {
    SCOPED_TRACE(stroke[0].x);
    Image img(16, 16);
    ImagePainter(img).StrokePolyline(stroke, 3, Paint::Solid(Color::White()));
    ImagePainter(img).FillCircle(stroke[1], 4, Paint::Solid(Color::White()));
    EXPECT_EQ(img.GetPixel(0, 15).a, 0.0f);
  }
}

TEST(PngWriter, WritesAPngOrNamesTheFileItCouldNotWrite) {
  Image img(4, 3, Color(0.2f, 0.4f, 0.6f));
  std::string path = testing::TempDir() + "/painter_test.png";
  ASSERT_TRUE(eng::WritePng(img, path));
  std::ifstream in(path, std::ios::binary);
  char signature[8] = {};
  in.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  std::remove(path.c_str());

  eng::LogCapture capture;
  EXPECT_FALSE(eng::WritePng(img, "/proc/no-such-place/shot.png"));
  EXPECT_FALSE(eng::WritePng(Image(), "empty.png"));
  ASSERT_EQ(capture.entries().size(), 2u);
  EXPECT_NE(capture.entries()[0].message.find("/proc/no-such-place/shot.png"), std::string::npos);
}

}  // namespace
