// One-line contract checks.
//
//   ENG_FAIL_IF(cond, message [, value]);  // misuse by a caller: logs an error naming the
//                                          // message, file and line, then returns (value)
//   ENG_ASSERT(cond, message);             // an internal invariant: aborts in debug and
//                                          // sanitizer builds, logs an error in release ones
//
// A refused call is reported, never silently carried on; an invariant that fails is a bug in
// the engine, found by the tests before it reaches a player.
#pragma once

#include <string_view>

namespace eng::detail {
void ReportMisuse(std::string_view message, const char* file, int line);
void ReportBrokenInvariant(std::string_view condition, std::string_view message, const char* file, int line);
}  // namespace eng::detail

#define ENG_FAIL_IF(cond, message, ...)                                  \
  do {                                                                   \
    if (cond) [[unlikely]] {                                             \
      ::eng::detail::ReportMisuse((message), __FILE__, __LINE__);        \
      return __VA_ARGS__;                                                \
    }                                                                    \
  } while (0)

#define ENG_ASSERT(cond, message)                                                     \
  do {                                                                                \
    if (!(cond)) [[unlikely]]                                                         \
      ::eng::detail::ReportBrokenInvariant(#cond, (message), __FILE__, __LINE__);     \
  } while (0)
