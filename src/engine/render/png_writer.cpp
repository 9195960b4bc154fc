/*
 * Checks an image, flips its rows and writes it through stb_image_write, logging any failure it
 * returns.
 */
#include "engine/render/png_writer.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace eng {

bool WritePng(const Image& image, const std::string& path) {
  // The copies below read height rows of width * 4 bytes, so the buffer must be exactly that long.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Error("PNG " + path + ": the image is empty or its size does not match its pixels");
    return false;
  }
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent to create. A folder that cannot be made is not reported here;
  // the write then fails and logs the error.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // PNG rows run top to bottom; ours bottom to top.
  const size_t row = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> flipped(image.rgba.size());
  // With height 3, output rows 0, 1 and 2 come from source rows 2, 1 and 0.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                image.rgba.data() + static_cast<size_t>(image.height - 1 - y) * row, row);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(), static_cast<int>(row))) {
    Log::Error("PNG " + path + ": cannot be written");
    return false;
  }
  return true;
}

}  // namespace eng
