// Clips made once and kept in the asset cache (engine/platform/asset_cache.h): the first start
// synthesises them, later starts read the samples back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace eng {

// The clip stored under `name` with `key` when the cache holds it intact, else `make()`'s clip,
// which is then stored. With the cache off this is `make()`.
std::shared_ptr<AudioClip> CachedClip(const std::string& name, uint64_t key,
                                      const std::function<std::shared_ptr<AudioClip>()>& make);

}  // namespace eng
