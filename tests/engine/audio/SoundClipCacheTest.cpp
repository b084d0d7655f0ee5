#include "engine/audio/SoundClipCache.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace engine {
namespace {

using test::Describe;

TEST(SoundClipCache, SameDescriptionGivesTheSameClip) {
  SoundClipCache cache;
  // Written differently (order of keys, a default spelled out) but the same sound.
  auto hiss =
      cache.Get(Describe(R"({"duration": 0.2, "parts": [{"wave": "noise", "cutoff": 900}]})"));
  auto again = cache.Get(
      Describe(R"({"parts": [{"cutoff": 900, "gain": 1, "wave": "noise"}], "duration": 0.2})"));
  EXPECT_EQ(hiss, again);
  EXPECT_EQ(cache.Size(), 1u);
  auto other =
      cache.Get(Describe(R"({"duration": 0.2, "parts": [{"wave": "noise", "cutoff": 901}]})"));
  EXPECT_NE(other, hiss);
  EXPECT_EQ(cache.Size(), 2u);
}

TEST(SoundClipCache, EmptyDescriptionIsNoClip) {
  SoundClipCache cache;
  EXPECT_EQ(cache.Get(SoundDescription{}), nullptr);
  EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace
}  // namespace engine
