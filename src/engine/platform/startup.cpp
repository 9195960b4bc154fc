/*
 * The hook list is a function-local static, so a static initialiser that registers early still
 * finds it constructed.
 */
#include "engine/platform/startup.h"

#include <vector>

namespace eng {

namespace {
std::vector<std::function<void()>>& Hooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
}  // namespace

void Startup::Register(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void Startup::RunAll() {
  for (auto& hook : Hooks()) hook();
}

}  // namespace eng
