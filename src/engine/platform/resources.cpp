/*
 * Finds the assets folder and reads text resources from it, and owns the table behind the
 * registered ones. The root is worked out at first use unless SetRoot has given one, and LoadText
 * builds its paths on it.
 */
#include "engine/platform/resources.h"

#include <unistd.h>

#include <filesystem>

#include "engine/platform/file_io.h"

namespace eng {

namespace {
std::string& Root() {
  static std::string root;
  return root;
}

std::string DefaultRoot() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // A folder beside the executable wins, then the compiled-in path, then assets under the working
  // directory.
  if (!ec) {
    fs::path beside = exe.parent_path() / "assets";
    if (fs::is_directory(beside, ec)) return beside.string();
  }
#ifdef GLYPHWARD_ASSETS_DIR
  return GLYPHWARD_ASSETS_DIR;
#else
  return "assets";
#endif
}
}  // namespace

std::map<std::string, std::any>& Resources::Table() {
  static std::map<std::string, std::any> table;
  return table;
}

const std::string& Resources::root() {
  if (Root().empty()) Root() = DefaultRoot();
  return Root();
}

void Resources::SetRoot(const std::string& dir) { Root() = dir; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
  if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;  // stay inside the assets
  // The first existing file decides: LEVELS.csv hides LEVELS.txt, even if reading it fails.
  for (const char* ext : {".csv", ".txt", ".json", ""}) {
    std::string full = root() + "/" + path + ext;
    if (FileExists(full)) return ReadFile(full);
  }
  return std::nullopt;
}

}  // namespace eng
