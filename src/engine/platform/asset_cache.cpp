#include "engine/platform/asset_cache.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr char kMagic[8] = {'G', 'W', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr uint64_t kSizeLimit = uint64_t{1} << 30;  // no entry is near this; a bigger size is damage

struct State {
  bool open = false;
  std::string dir;
  uint64_t stamp = 0;
};

State& Cache() {
  static State state;
  return state;
}

// The GNU build-id note of the main program: a hash of the linked code, new whenever any recipe
// (or the code that carries it out) changes.
int FindBuildId(dl_phdr_info* info, size_t, void* data) {
  auto* out = static_cast<std::string*>(data);
  if (info->dlpi_name && info->dlpi_name[0] != '\0') return 0;  // the main program comes first, unnamed
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + ph.p_vaddr);
    const uint8_t* end = at + ph.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
      const uint8_t* name = at + sizeof(ElfW(Nhdr));
      const uint8_t* desc = name + ((note->n_namesz + 3) & ~3u);
      if (desc + note->n_descsz > end) break;
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static constexpr char kHex[] = "0123456789abcdef";
        for (uint32_t k = 0; k < note->n_descsz; ++k) {
          out->push_back(kHex[desc[k] >> 4]);
          out->push_back(kHex[desc[k] & 15]);
        }
        return 1;
      }
      at = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  return 1;
}

std::string EntryPath(std::string_view name) {
  // One flat folder: every character that could leave it or trip a file system becomes '_'.
  std::string file;
  for (char c : name) file.push_back(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : '_');
  return Cache().dir + "/" + file + ".asset";
}

uint64_t Checksum(std::span<const uint8_t> bytes) {
  // Eight bytes a step: the payloads are megabytes of samples and pixels.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0xff51afd7ed558ccdull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

}  // namespace

const std::string& AssetCache::BuildId() {
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(&FindBuildId, &found);
    return found;
  }();
  return id;
}

uint64_t AssetCache::Hash(std::span<const uint8_t> bytes, uint64_t seed) {
  uint64_t h = 14695981039346656037ull ^ (seed * 0x100000001b3ull);
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

uint64_t AssetCache::Hash(std::string_view text, uint64_t seed) {
  return Hash(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), seed);
}

bool AssetCache::Open(const std::string& dir) {
  Close();
  if (BuildId().empty()) {
    Log::Info("Asset cache: off (this build has no build id to tell its assets from another's)");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    Log::Info("Asset cache: off (cannot make " + dir + ")");
    return false;
  }
  // Another build's entries are of no use: empty the folder once and mark it as this build's.
  const std::string stampPath = dir + "/build-id";
  std::string stamp;
  if (std::ifstream in(stampPath); in) std::getline(in, stamp);
  if (stamp != BuildId()) {
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.path().extension() == ".asset") std::filesystem::remove(entry.path(), ec);
    std::ofstream(stampPath, std::ios::trunc) << BuildId() << "\n";
  }
  // A program killed while saving leaves its temporary file; one a minute old is nobody's now.
  const auto stale = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".tmp" && entry.last_write_time(ec) < stale) std::filesystem::remove(entry.path(), ec);
  State& s = Cache();
  s.open = true;
  s.dir = dir;
  s.stamp = Hash(BuildId());
  return true;
}

void AssetCache::Close() { Cache() = State{}; }

bool AssetCache::IsOpen() { return Cache().open; }

const std::string& AssetCache::Directory() { return Cache().dir; }

bool AssetCache::Load(std::string_view name, uint64_t key, std::vector<uint8_t>& payload) {
  payload.clear();
  if (!IsOpen()) return false;
  const int fd = ::open(EntryPath(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct Header {
    char magic[8];
    uint64_t key, size, checksum;
  } header{};
  bool ok = ::read(fd, &header, sizeof header) == static_cast<ssize_t>(sizeof header) &&
            std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.key == (key ^ Cache().stamp) &&
            header.size < kSizeLimit;
  if (ok) {
    payload.resize(header.size);
    size_t got = 0;
    while (got < payload.size()) {
      const ssize_t n = ::read(fd, payload.data() + got, payload.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    ok = got == payload.size() && Checksum(payload) == header.checksum;
  }
  ::close(fd);
  if (!ok) payload.clear();
  return ok;
}

void AssetCache::Save(std::string_view name, uint64_t key, std::span<const uint8_t> payload) {
  if (!IsOpen()) return;
  const std::string path = EntryPath(name);
  // A name of this process's own, so two programs saving the same entry never mix their bytes.
  const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
  struct {
    char magic[8];
    uint64_t key, size, checksum;
  } header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.key = key ^ Cache().stamp;
  header.size = payload.size();
  header.checksum = Checksum(payload);
  bool ok = false;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    ok = static_cast<bool>(out);
  }
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) std::filesystem::remove(tmp, ec);
}

void BlobWriter::PutBytes(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), p, p + size);
}

void BlobWriter::PutString(std::string_view text) {
  Put(static_cast<uint32_t>(text.size()));
  PutBytes(text.data(), text.size());
}

bool BlobReader::GetBytes(void* out, size_t size) {
  if (size > remaining()) return false;
  std::memcpy(out, bytes_.data() + at_, size);
  at_ += size;
  return true;
}

bool BlobReader::GetString(std::string& out) {
  uint32_t size = 0;
  if (!Get(size) || size > remaining()) return false;
  out.assign(reinterpret_cast<const char*>(bytes_.data() + at_), size);
  at_ += size;
  return true;
}

}  // namespace eng
