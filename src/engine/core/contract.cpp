/*
 * Turns a failed contract check into one line of text that ends with its source position. Misuse
 * is logged and control returns to the macro; a broken invariant ends the process unless NDEBUG is
 * defined.
 */
#include "engine/core/contract.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace eng::detail {

namespace {
std::string Place(const char* file, int line) {
  std::string_view path(file);
  // The path from src/ on reads the same in every build tree.
  if (size_t at = path.rfind("src/"); at != std::string_view::npos) path.remove_prefix(at);
  return std::string(path) + ":" + std::to_string(line);
}
}  // namespace

void ReportMisuse(std::string_view message, const char* file, int line) {
  Log::Error(std::string(message) + " (" + Place(file, line) + ")");
}

void ReportBrokenInvariant(std::string_view condition, std::string_view message, const char* file, int line) {
  std::string text = "Engine invariant broken: " + std::string(message) + " [" + std::string(condition) + "] (" +
                     Place(file, line) + ")";
#ifndef NDEBUG
  std::fprintf(stderr, "[fatal] %s\n", text.c_str());
  std::abort();
#else
  Log::Error(text);
#endif
}

}  // namespace eng::detail
