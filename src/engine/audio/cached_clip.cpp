#include "engine/audio/cached_clip.h"

#include "engine/platform/asset_cache.h"

namespace eng {

std::shared_ptr<AudioClip> CachedClip(const std::string& name, uint64_t key,
                                      const std::function<std::shared_ptr<AudioClip>()>& make) {
  if (!AssetCache::IsOpen()) return make();
  std::vector<uint8_t> payload;
  if (AssetCache::Load(name, key, payload)) {
    BlobReader in(payload);
    int32_t channels = 0, frequency = 0;
    uint64_t count = 0;
    if (in.Get(channels) && in.Get(frequency) && in.Get(count) && count == in.remaining() / sizeof(float) &&
        in.remaining() % sizeof(float) == 0) {
      std::vector<float> samples(count);
      in.GetBytes(samples.data(), count * sizeof(float));
      // FromFloat refuses impossible layouts itself; such an entry is made again.
      if (auto clip = AudioClip::FromFloat(name, std::move(samples), channels, frequency)) return clip;
    }
  }
  std::shared_ptr<AudioClip> clip = make();
  if (!clip) return clip;
  BlobWriter out;
  const uint64_t count = clip->samples() * static_cast<uint64_t>(clip->channels());
  out.bytes.reserve(16 + count * sizeof(float));
  out.Put(static_cast<int32_t>(clip->channels()));
  out.Put(static_cast<int32_t>(clip->frequency()));
  out.Put(count);
  out.PutBytes(clip->data(), count * sizeof(float));
  AssetCache::Save(name, key, out.bytes);
  return clip;
}

}  // namespace eng
