// Test entry point: every test runs in a fresh engine world with a private data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("glyphward-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  eng::Application::SetPersistentDataPath(dir.string());
  int result = RUN_ALL_TESTS();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return result;
}
