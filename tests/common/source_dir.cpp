/*
 * Returns the source directory baked in through the GLYPHWARD_SOURCE_DIR macro.
 */
#include "common/source_dir.h"

namespace testing_support {
std::string SourceDir() { return GLYPHWARD_SOURCE_DIR; }
}  // namespace testing_support
