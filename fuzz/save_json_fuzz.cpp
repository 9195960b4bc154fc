// libFuzzer target: the save store's JSON text, as found in the file or the preference copy.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_save_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::ExerciseStore(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
