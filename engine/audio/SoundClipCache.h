#pragma once
// Synthesized clips by description: a sound asked for every frame (a thruster's hiss) is made
// once. Clips are kept for the cache's life; templates name a bounded set of descriptions.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>

#include "engine/audio/ClipWorker.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundDescription.h"

namespace engine {

// Orders descriptions by what makes their sound: the values a written-out description holds, so
// two that write out alike are one clip. Looking a clip up compares a few numbers; nothing is
// written out or allocated.
struct SoundOrder {
  bool operator()(const SoundDescription& a, const SoundDescription& b) const;
};

// Where clips are made: where they are asked for; clips longer than kWorkerClipSeconds on a
// worker thread while the game goes on; or, for a build without threads, every clip a slice a
// frame (MakeSlice) so no frame makes them all. The platform chooses.
enum class ClipMaking { Inline, Worker, Sliced };
constexpr float kWorkerClipSeconds = 1.0f;

class SoundClipCache {
 public:
  explicit SoundClipCache(ClipMaking making = ClipMaking::Inline);
  ~SoundClipCache();
  SoundClipCache(const SoundClipCache&) = delete;
  SoundClipCache& operator=(const SoundClipCache&) = delete;

  // The clip for `description`, made on first request (waiting for the worker if it is making
  // it); nullptr for an empty description.
  std::shared_ptr<const SoundClip> Get(const SoundDescription& description);
  // Never waits: the ticket is ready at once unless the worker or the slices are making it.
  ClipTicket Request(const SoundDescription& description);
  // With ClipMaking::Sliced: about `samples` samples' worth of the clips asked for, in the order
  // they were asked for.
  void MakeSlice(std::size_t samples);
  std::size_t Size() const { return _clips.size(); }
  // The worker makes the long clips asked for so far, and later ones as they come; until then
  // they wait, so that making them does not compete with the first frame.
  void StartWorker();

 private:
  struct Making;
  // Finishes the sliced making of `description`, if it is under way.
  void FinishMaking(const SoundDescription& description);

  std::map<SoundDescription, ClipTicket, SoundOrder> _clips;
  ClipMaking _making;
  std::deque<std::unique_ptr<Making>> _slices;
  // Declared last: destroyed first, so no job outlives the tickets it fills.
  std::unique_ptr<ClipWorker> _worker;
};

}  // namespace engine
