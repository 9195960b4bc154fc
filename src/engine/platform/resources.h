// Resources loaded by path without extension, the way the game names them:
// text "Data/Game_Data/LEVELS" is assets/Data/Game_Data/LEVELS.csv (or .txt / .json).
// Other kinds (sprites, clips) are registered in memory by the modules that make them and
// looked up by the same kind of path. A missing resource is null, never an exception.
// Generated art registers a generator instead of the finished resource: it runs at the first
// Load, so a program that never shows a picture (a test, a tool) never pays for painting it.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class Resources {
 public:
  static std::optional<std::string> LoadText(const std::string& path);

  template <class T>
  static void Register(const std::string& path, std::shared_ptr<T> resource) {
    Table()[path] = std::move(resource);
  }
  // Registers how to make the resource; the first Load makes it and keeps it.
  template <class T>
  static void RegisterGenerator(const std::string& path, std::function<std::shared_ptr<T>()> generate) {
    Table()[path] = Generator<T>{std::move(generate)};
  }
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    auto& t = Table();
    auto it = t.find(path);
    if (it == t.end()) return nullptr;
    if (auto* p = std::any_cast<std::shared_ptr<T>>(&it->second)) return *p;
    auto* g = std::any_cast<Generator<T>>(&it->second);
    if (!g || !g->generate) return nullptr;
    std::shared_ptr<T> made = g->generate();
    it->second = made;  // `g` dangles from here on
    return made;
  }
  static void Unregister(const std::string& path) { Table().erase(path); }

  // The assets folder: --assets-dir, else the source tree's assets, else "<exe dir>/assets".
  static const std::string& root();
  static void SetRoot(const std::string& dir);

 private:
  template <class T>
  struct Generator {
    std::function<std::shared_ptr<T>()> generate;
  };
  static std::map<std::string, std::any>& Table();
};

}  // namespace eng
