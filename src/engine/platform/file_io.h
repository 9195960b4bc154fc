// Whole-file reads and crash-safe writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::optional<std::string> ReadFile(const std::string& path);

// Writes to a temporary file beside `path`, flushes it to disk and renames it over `path`, so a
// crash or power loss leaves either the old file or the new one, never a torn one.
// Returns false (and logs an error naming the file) on failure; the old file is then untouched.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);

}  // namespace eng
