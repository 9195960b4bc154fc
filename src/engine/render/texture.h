// CPU images and the textures made from them. The renderer uploads a texture on first use and
// again whenever `version` changes; headless code never touches the GPU.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace eng {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows bottom to top

  Image() = default;
  Image(int w, int h, Color fill = Color::Clear());
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  explicit Texture(Image image, std::string name = {});
  Texture(const Texture& other);  // copies the pixels, not the GPU texture
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  const Image& image() const { return image_; }
  Image& mutableImage() {
    ++version;
    mips_.clear();  // they would show the old pixels
    return image_;
  }
  // Smaller copies, each half the one before down to 1 x 1, made ahead (the asset cache stores
  // them); without them the renderer has the GPU make its own, which a software GPU does slowly.
  const std::vector<Image>& mips() const { return mips_; }
  void SetMips(std::vector<Image> mips) { mips_ = std::move(mips); }
  int width() const { return image_.width; }
  int height() const { return image_.height; }

  std::string name;
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;
  // Smooth textures are mipmapped unless this is off (the glyph atlas: text is drawn from the
  // size tier nearest its size, never shrunk much, and the atlas changes as text needs glyphs).
  bool mipmapped = true;
  uint32_t version = 1;    // bump to re-upload
  uint32_t gpuHandle = 0;  // owned by the renderer
  uint32_t gpuVersion = 0;
  uint32_t gpuContext = 0;  // the context the handle belongs to (see gpu_release.h)

 private:
  Image image_;
  std::vector<Image> mips_;
};

// The mip chain of `image` by averaging 2 x 2 blocks (an odd last row or column is folded into
// its neighbour), level 1 first; empty for an empty image.
std::vector<Image> BuildMips(const Image& image);

}  // namespace eng
