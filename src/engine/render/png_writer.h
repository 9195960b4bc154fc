// PNG files from images (screenshots, generated art previews).
#pragma once

#include <string>

namespace eng {

struct Image;

// Writes `image` (rows bottom to top) as an RGBA PNG; false, with an error naming the file, when
// it cannot be written.
bool WritePng(const Image& image, const std::string& path);

}  // namespace eng
