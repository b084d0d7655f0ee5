#pragma once
// Synthesized clips by description: a sound asked for every frame (a thruster's hiss) is made
// once. Clips are kept for the cache's life; templates name a bounded set of descriptions.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundDescription.h"

namespace engine {

class SoundClipCache {
 public:
  // The clip for `description`, synthesized on first request; nullptr for an empty description.
  std::shared_ptr<const SoundClip> Get(const SoundDescription& description);
  std::size_t Size() const { return _clips.size(); }

 private:
  std::map<std::string, std::shared_ptr<const SoundClip>> _clips;
};

}  // namespace engine
