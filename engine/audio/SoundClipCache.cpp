/*
 * Gives each distinct description one shared ticket, kept in a map ordered by the values that
 * shape the sound. A request for a new description either synthesizes on the spot, queues a job
 * for the worker or adds a sliced making to a queue that MakeSlice works through from the front.
 * Get takes the same path but waits, first making sure that something will finish the clip.
 */
#include "engine/audio/SoundClipCache.h"

#include <future>
#include <tuple>

#include "engine/audio/SoundSynth.h"

namespace engine {

namespace {

// An absent value orders before any present one.
template <class T, class Less>
int CompareOptional(const std::optional<T>& a, const std::optional<T>& b, Less less) {
  if (a.has_value() != b.has_value()) return a.has_value() ? 1 : -1;
  if (!a) return 0;
  return less(*a, *b) ? -1 : (less(*b, *a) ? 1 : 0);
}

auto EnvelopeKey(const Envelope& e) {
  return std::tie(e.Attack, e.Decay, e.Sustain, e.Release);
}

bool EnvelopeLess(const Envelope& a, const Envelope& b) {
  return EnvelopeKey(a) < EnvelopeKey(b);
}

bool TremoloLess(const Tremolo& a, const Tremolo& b) {
  return std::tie(a.Rate, a.Depth) < std::tie(b.Rate, b.Depth);
}

int Compare(float a, float b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// What the written-out part holds: a tone's frequency, a noise's seed, never the other.
int ComparePart(const SoundPart& a, const SoundPart& b) {
  const bool noise = a.Shape == Wave::Noise;
  if (a.Shape != b.Shape) return a.Shape < b.Shape ? -1 : 1;
  // The shapes are equal from here on, so `noise` holds for both parts. Two noises with the same
  // seed but frequencies of 100 and 200 compare equal if the rest matches.
  if (noise && a.Seed != b.Seed) return a.Seed < b.Seed ? -1 : 1;
  const std::less<float> less;
  for (const int order :
       {noise ? 0 : Compare(a.Frequency, b.Frequency), Compare(a.Gain, b.Gain),
        Compare(a.Start, b.Start), CompareOptional(a.GlideTo, b.GlideTo, less),
        CompareOptional(a.Cutoff, b.Cutoff, less), CompareOptional(a.Length, b.Length, less),
        CompareOptional(a.Shaping, b.Shaping, EnvelopeLess)}) {
    if (order != 0) return order;
  }
  return 0;
}

}  // namespace

// Compares field by field, and the first difference decides. Returning false both ways means the
// same clip, so a value that changes the sound but was left out here would make two sounds share
// one.
bool SoundOrder::operator()(const SoundDescription& a, const SoundDescription& b) const {
  if (const int order = Compare(a.Duration, b.Duration); order != 0) return order < 0;
  if (EnvelopeLess(a.Shaping, b.Shaping)) return true;
  if (EnvelopeLess(b.Shaping, a.Shaping)) return false;
  if (const int order = CompareOptional(a.Wobble, b.Wobble, TremoloLess); order != 0)
    return order < 0;
  if (a.Parts.size() != b.Parts.size()) return a.Parts.size() < b.Parts.size();
  for (std::size_t i = 0; i < a.Parts.size(); ++i) {
    if (const int order = ComparePart(a.Parts[i], b.Parts[i]); order != 0) return order < 0;
  }
  return false;
}

struct SoundClipCache::Making {
  explicit Making(const SoundDescription& description)
      : Description(description), Synthesis(Description) {}
  // A promise can be filled only once, so callers remove the making from the queue right after
  // this.
  void Finish() { Clip.set_value(std::make_shared<const SoundClip>(Synthesis.Take())); }

  // Must stay declared before Synthesis, which is constructed from this member rather than from
  // the argument.
  SoundDescription Description;
  ClipSynthesis Synthesis;
  std::promise<std::shared_ptr<const SoundClip>> Clip;
};

SoundClipCache::SoundClipCache(ClipMaking making)
    : _making(making),
      _worker(making == ClipMaking::Worker ? std::make_unique<ClipWorker>() : nullptr) {}

SoundClipCache::~SoundClipCache() = default;

std::shared_ptr<const SoundClip> SoundClipCache::Get(const SoundDescription& description) {
  if (description.Empty()) return nullptr;
  ClipTicket ticket = Request(description);
  // Waited for now: the worker must be at work; without threads, nobody else would finish it.
  StartWorker();
  // The clip may be far back in the queue, so it is finished out of turn; otherwise get() below
  // would wait forever.
  if (_making == ClipMaking::Sliced) FinishMaking(description);
  return ticket.get();
}

void SoundClipCache::StartWorker() {
  if (_worker) _worker->Start();
}

// Spends one budget across clips: of 16384 samples, a front clip that uses 12000 leaves 4384 for
// the next. An unfinished clip stays at the front and goes on in the next call.
void SoundClipCache::MakeSlice(std::size_t samples) {
  std::size_t used = 0;
  while (used < samples && !_slices.empty()) {
    Making& front = *_slices.front();
    used += front.Synthesis.Make(samples - used);
    if (!front.Synthesis.Finished()) continue;
    front.Finish();
    _slices.pop_front();
  }
}

void SoundClipCache::FinishMaking(const SoundDescription& description) {
  const SoundOrder less;
  for (auto it = _slices.begin(); it != _slices.end(); ++it) {
    Making& making = **it;
    // Neither orders before the other, so they are the same sound to the map too. If no making
    // matches, the clip is already finished.
    if (less(making.Description, description) || less(description, making.Description)) continue;
    while (!making.Synthesis.Finished()) making.Synthesis.Make(kAudioSampleRate);
    making.Finish();
    _slices.erase(it);
    return;
  }
}

ClipTicket SoundClipCache::Request(const SoundDescription& description) {
  if (description.Empty()) {
    std::promise<std::shared_ptr<const SoundClip>> none;
    none.set_value(nullptr);
    return none.get_future().share();
  }
  auto it = _clips.find(description);
  if (it != _clips.end()) return it->second;
  ClipTicket ticket;
  // With a worker, a clip of exactly one second or less is still made right here, on the caller's
  // thread.
  if (_worker && description.Duration > kWorkerClipSeconds) {
    ticket = _worker->Make(description);
  } else if (_making == ClipMaking::Sliced) {
    _slices.push_back(std::make_unique<Making>(description));
    ticket = _slices.back()->Clip.get_future().share();
  } else {
    std::promise<std::shared_ptr<const SoundClip>> made;
    made.set_value(std::make_shared<const SoundClip>(Synthesize(description)));
    ticket = made.get_future().share();
  }
  // Stored even while the clip is being made, so a repeated request shares the ticket instead of
  // starting a second making.
  _clips.emplace(description, ticket);
  return ticket;
}

}  // namespace engine
