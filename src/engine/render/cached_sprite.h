// Pictures painted once and kept in the asset cache (engine/platform/asset_cache.h): the first
// start paints them, later starts read the pixels back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace eng {

// The sprite stored under `name` with `key` when the cache holds it intact, else `make()`'s
// sprite, which is then stored (its texture's pixels, filter and wrap, and the sprite's frame).
// With the cache off this is `make()`. `key` carries the recipe's data when the picture depends
// on more than code (0 otherwise).
std::shared_ptr<Sprite> CachedSprite(const std::string& name, uint64_t key,
                                     const std::function<std::shared_ptr<Sprite>()>& make);

// Registers a painter with the resources (Resources::RegisterGenerator) that goes through the
// cache: the first Load of `path` reads the cached picture or paints it.
void RegisterCachedSprite(const std::string& path, std::function<std::shared_ptr<Sprite>()> paint);

}  // namespace eng
