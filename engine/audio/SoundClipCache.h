#pragma once
// Synthesized clips by description: a sound asked for every frame (a thruster's hiss) is made
// once. Clips are kept for the cache's life; templates name a bounded set of descriptions.

#include <cstddef>
#include <map>
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundDescription.h"

namespace engine {

// Orders descriptions by what makes their sound: the values a written-out description holds, so
// two that write out alike are one clip. Looking a clip up compares a few numbers; nothing is
// written out or allocated.
struct SoundOrder {
  bool operator()(const SoundDescription& a, const SoundDescription& b) const;
};

class SoundClipCache {
 public:
  // The clip for `description`, synthesized on first request; nullptr for an empty description.
  std::shared_ptr<const SoundClip> Get(const SoundDescription& description);
  std::size_t Size() const { return _clips.size(); }

 private:
  std::map<SoundDescription, std::shared_ptr<const SoundClip>, SoundOrder> _clips;
};

}  // namespace engine
