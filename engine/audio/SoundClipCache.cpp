#include "engine/audio/SoundClipCache.h"

#include "engine/audio/SoundSynth.h"

namespace engine {

std::shared_ptr<const SoundClip> SoundClipCache::Get(const SoundDescription& description) {
  if (description.Empty()) return nullptr;
  // Defaults written out, keys sorted: equal descriptions give the same key.
  std::string key = ToJson(description).dump();
  auto it = _clips.find(key);
  if (it != _clips.end()) return it->second;
  auto clip = std::make_shared<const SoundClip>(Synthesize(description));
  _clips.emplace(std::move(key), clip);
  return clip;
}

}  // namespace engine
