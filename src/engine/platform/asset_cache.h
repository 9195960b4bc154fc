// AssetCache: assets the game makes itself (synthesised clips, painted pictures) kept on disk, so
// a start loads them instead of making them again. Off until the game opens it: tests and tools
// make everything afresh and write nothing.
//
// Each entry is stored under its name with a key the caller derives from the recipe's own data
// (0 for a recipe that is only code). The recipes in code are covered by the program's build id:
// the cache belongs to one build, and a cache written by another build is emptied when opened.
// A missing, cut, damaged or stale entry is simply not found; the caller makes the asset and the
// cache stores it again. Entries are written whole or not at all (a temporary file, then a rename),
// so programs of the same build can share one cache.
//
//   if (auto clip = CachedClip("Audio/hit_1", 0, [&] { return Synthesize(recipe); })) ...
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AssetCache {
 public:
  // Turns the cache on in `dir` (created when missing). False, leaving it off, when the program
  // has no build id to tell its assets from another build's, or the folder cannot be made.
  static bool Open(const std::string& dir);
  static void Close();
  static bool IsOpen();
  static const std::string& Directory();

  // The stored payload of `name` when its key matches and it is intact.
  static bool Load(std::string_view name, uint64_t key, std::vector<uint8_t>& payload);
  // Stores the payload; a failure (read-only or full disk) only means the next start makes it again.
  static void Save(std::string_view name, uint64_t key, std::span<const uint8_t> payload);

  // A short hash for keys: of bytes, chained onto `seed`.
  static uint64_t Hash(std::span<const uint8_t> bytes, uint64_t seed = 0);
  static uint64_t Hash(std::string_view text, uint64_t seed = 0);

  // This program's build id as hex ("" when the linker wrote none).
  static const std::string& BuildId();
};

// Little helpers for payloads: fixed-size values appended and read back in order.
class BlobWriter {
 public:
  template <class T>
  void Put(const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  void PutBytes(const void* data, size_t size);
  void PutString(std::string_view text);
  std::vector<uint8_t> bytes;
};

class BlobReader {
 public:
  explicit BlobReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  template <class T>
  bool Get(T& value) {
    return GetBytes(&value, sizeof(T));
  }
  bool GetBytes(void* out, size_t size);
  bool GetString(std::string& out);
  size_t remaining() const { return bytes_.size() - at_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

}  // namespace eng
