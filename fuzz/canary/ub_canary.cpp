// Not a fuzz target: `make fuzz` runs it once on the input "overflow" before the real targets and
// expects it to fail. It overflows a signed int there, so it proves that an undefined-behaviour
// report ends the run with an error, as every sanitizer report must; a fuzz build that recovered
// from reports would print them and pass.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  volatile int top = INT_MAX;
  if (size >= 8 && std::memcmp(data, "overflow", 8) == 0) {
    const int past = top + static_cast<int>(size);
    return past == 0 ? 1 : 0;
  }
  return 0;
}
