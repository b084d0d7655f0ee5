#include "engine/audio/SoundClipCache.h"

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SoundSynth.h"

#include "AudioTestSupport.h"

namespace engine {
namespace {

using test::Describe;

TEST(SoundClipCache, SameDescriptionGivesTheSameClip) {
  SoundClipCache cache;
  // Written differently (order of keys, a default spelled out) but the same sound.
  auto hiss =
      cache.Get(Describe(R"({"duration": 0.2, "parts": [{"wave": "noise", "cutoff": 900}]})"));
  // Key order and the spelled-out gain of 1 must vanish in parsing, so the cache has to compare
  // parsed values, not the JSON text.
  auto again = cache.Get(
      Describe(R"({"parts": [{"cutoff": 900, "gain": 1, "wave": "noise"}], "duration": 0.2})"));
  EXPECT_EQ(hiss, again);
  EXPECT_EQ(cache.Size(), 1u);
  auto other =
      cache.Get(Describe(R"({"duration": 0.2, "parts": [{"wave": "noise", "cutoff": 901}]})"));
  EXPECT_NE(other, hiss);
  EXPECT_EQ(cache.Size(), 2u);
}

// Each differs from the first in one value the sound is made of, so each is a clip of its own,
// and asked for again in any order each gives back its own.
TEST(SoundClipCache, EveryValueOfTheSoundTellsClipsApart) {
  // The last two entries differ from each other only in the seed, so the default seed must not be
  // treated as equal to 2.
  const std::vector<std::string> descriptions{
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 440}]})",
      R"({"duration": 0.6, "parts": [{"wave": "sine", "frequency": 440}]})",
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 441}]})",
      R"({"duration": 0.5, "parts": [{"wave": "square", "frequency": 440}]})",
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 440, "gain": 0.5}]})",
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 440, "glideTo": 880}]})",
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 440, "cutoff": 900}]})",
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 440, "start": 0.1}]})",
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 440, "length": 0.2}]})",
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 440,
          "envelope": {"attack": 0.1}}]})",
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 440}],
          "envelope": {"release": 0.1}})",
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 440}],
          "tremolo": {"rate": 5, "depth": 0.5}})",
      R"({"duration": 0.5, "parts": [{"wave": "sine", "frequency": 440},
          {"wave": "noise"}]})",
      R"({"duration": 0.5, "parts": [{"wave": "noise"}]})",
      R"({"duration": 0.5, "parts": [{"wave": "noise", "seed": 2}]})",
  };
  SoundClipCache cache;
  // Holding every clip keeps its address taken, so two clips can't compare equal just because one
  // was freed and its memory used again.
  std::vector<std::shared_ptr<const SoundClip>> clips;
  for (const std::string& text : descriptions) clips.push_back(cache.Get(Describe(text)));
  EXPECT_EQ(cache.Size(), descriptions.size());
  // Testing before decrementing lets the unsigned index run from size - 1 down to 0 without
  // wrapping inside the body.
  for (std::size_t i = descriptions.size(); i-- > 0;) {
    EXPECT_EQ(cache.Get(Describe(descriptions[i])), clips[i]) << descriptions[i];
    // A distinct pointer alone could still carry another entry's sound, so the samples are
    // compared with a synthesis that bypasses the cache.
    EXPECT_EQ(cache.Get(Describe(descriptions[i]))->Samples,
              Synthesize(Describe(descriptions[i])).Samples)
        << descriptions[i];
  }
  EXPECT_EQ(cache.Size(), descriptions.size());
}

TEST(SoundClipCache, EmptyDescriptionIsNoClip) {
  SoundClipCache cache;
  // A default-constructed description yields null and must not leave an entry behind.
  EXPECT_EQ(cache.Get(SoundDescription{}), nullptr);
  EXPECT_EQ(cache.Size(), 0u);
}

TEST(SoundClipCache, SlicedClipsAreMadeABoundedPartAFrameInTheOrderAskedFor) {
  SoundClipCache cache(ClipMaking::Sliced);
  const SoundDescription first = test::Tone(0.5f, 300.0f);
  const SoundDescription second = test::Tone(0.1f, 600.0f);
  const ClipTicket a = cache.Request(first);
  const ClipTicket b = cache.Request(second);
  const auto ready = [](const ClipTicket& t) {
    return t.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  };
  EXPECT_FALSE(ready(a));
  // Half a second of one part, shaped: two passes of 24,000 samples, in slices of 10,000.
  int slices = 0;
  while (!ready(a) && slices < 100) {
    cache.MakeSlice(10000);
    ++slices;
    if (!ready(a)) {
      EXPECT_FALSE(ready(b)) << "slice " << slices;
    }
  }
  EXPECT_EQ(slices, 5);
  EXPECT_EQ(a.get()->Samples, Synthesize(first).Samples);
  // Asked for outright, a clip still in the making is finished at once.
  EXPECT_EQ(cache.Get(second)->Samples, Synthesize(second).Samples);
  EXPECT_TRUE(ready(b));
}

}  // namespace
}  // namespace engine
