/*
 * Feeds small made-up clips through MixVoices and checks single output samples, then checks that
 * AdvanceVoices moves voices on exactly as mixing does. The clips are chosen so that a sample
 * tells its own story: a constant shows the gain applied to it, a ramp shows which place was read.
 * Both functions change the voices they are given and drop finished ones, so the tests look at the
 * list as well as the sound. Output is interleaved in pairs: frame i lies at 2i and 2i + 1.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/SoundSynth.h"

namespace engine {
namespace {

std::shared_ptr<const SoundClip> Constant(float value, std::size_t samples) {
  return std::make_shared<const SoundClip>(SoundClip{std::vector<float>(samples, value)});
}

std::shared_ptr<const SoundClip> Ramp(std::size_t samples) {
  SoundClip clip;
  // Every sample differs, so its value gives its place: in a ramp of 100, sample 25 is 0.25. The
  // top value stays just below 1.
  for (std::size_t i = 0; i < samples; ++i) clip.Samples.push_back(static_cast<float>(i) / samples);
  return std::make_shared<const SoundClip>(std::move(clip));
}

Voice VoiceOf(std::shared_ptr<const SoundClip> clip, float volume = 1.0f) {
  Voice voice;
  voice.Clip = std::move(clip);
  voice.Volume = volume;
  return voice;
}

// Takes the voices by reference, since mixing moves them on: a second call continues where the
// first stopped. The 123 in the buffer exposes samples that were not written.
std::vector<float> Mix(std::vector<Voice>& voices, std::size_t frames, float gain = 1.0f) {
  std::vector<float> out(2 * frames, 123.0f);
  MixVoices(voices, out.data(), frames, gain);
  return out;
}

TEST(Mixer, ManyLoudSourcesStayWithinFullScale) {
  auto square = std::make_shared<const SoundClip>(Synthesize(
      test::Describe(R"({"duration": 0.1, "parts": [{"wave": "square", "frequency": 220}]})")));
  std::vector<Voice> voices;
  for (int i = 0; i < 64; ++i) {
    Voice voice = VoiceOf(square);
    // Start places 0, 7, 14 and 21, each shared by 16 voices that add up fully.
    voice.Position = (i % 4) * 7.0;  // most in step: the worst case for the sum
    voices.push_back(voice);
  }
  const std::vector<float> out = Mix(voices, 4000);
  const auto [low, high] = std::minmax_element(out.begin(), out.end());
  EXPECT_GE(*low, -1.0f);
  EXPECT_LE(*high, 1.0f);
  // The limiter must press the sum down towards full scale, not scale the whole mix to something
  // faint.
  EXPECT_GT(*high, 0.95f) << "squeezed, not silenced";
}

TEST(Mixer, QuietMixPassesUntouchedOnBothSides) {
  auto ramp = Ramp(100);
  // At half volume the ramp peaks at 0.495, quiet enough that the limiter must leave it exactly as
  // it is.
  std::vector<Voice> voices{VoiceOf(ramp, 0.5f)};
  const std::vector<float> out = Mix(voices, 100);
  for (std::size_t i = 0; i < 100; ++i) {
    ASSERT_FLOAT_EQ(out[2 * i], ramp->Samples[i] * 0.5f) << i;
    ASSERT_FLOAT_EQ(out[2 * i + 1], ramp->Samples[i] * 0.5f) << i;
  }
}

TEST(Mixer, LimiterIsSmoothAndBounded) {
  float previous = 0.0f;
  for (float x = 0.0f; x < 50.0f; x += 0.01f) {
    const float y = SoftLimit(x);
    ASSERT_GE(y, previous) << x;  // louder in, never quieter out
    ASSERT_LE(y, 1.0f) << x;
    // The output may rise by no more than the input's step of 0.01, apart from rounding.
    ASSERT_LE(y - previous, 0.0100001f) << x;  // no jump at the knee
    // Negative input must mirror positive input exactly, or the limiter would push a balanced wave
    // to one side.
    ASSERT_EQ(SoftLimit(-x), -y);
    previous = y;
  }
}

TEST(Mixer, AClipPlayedOutLeavesTheMix) {
  std::vector<Voice> voices{VoiceOf(Constant(0.5f, 100))};
  const std::vector<float> out = Mix(voices, 150);
  // Frame 99 plays the clip's last sample; from frame 100 on there is silence, and the voice is
  // gone although the block went on.
  EXPECT_EQ(out[2 * 99], 0.5f);
  EXPECT_EQ(out[2 * 100], 0.0f);
  EXPECT_TRUE(voices.empty());
}

TEST(Mixer, ALoopWrapsAround) {
  auto ramp = Ramp(100);
  Voice voice = VoiceOf(ramp);
  voice.Loop = true;
  std::vector<Voice> voices{voice};
  const std::vector<float> out = Mix(voices, 250);
  ASSERT_EQ(voices.size(), 1u);
  // 250 frames are two and a half rounds, so each of the first 150 must return 100 frames later.
  for (std::size_t i = 0; i < 150; ++i) ASSERT_FLOAT_EQ(out[2 * (i + 100)], out[2 * i]) << i;
}

TEST(Mixer, PitchChangesSpeed) {
  struct Case {
    float Pitch;
    std::size_t FramesHeard;
  };
  // A clip of 100 samples lasts 100 / pitch frames: 50 at double speed, 200 at half speed.
  for (const Case c : {Case{2.0f, 50}, Case{0.5f, 200}, Case{1.0f, 100}}) {
    SCOPED_TRACE(c.Pitch);
    Voice voice = VoiceOf(Constant(0.5f, 100));
    voice.Pitch = c.Pitch;
    std::vector<Voice> voices{voice};
    const std::vector<float> out = Mix(voices, 300);
    EXPECT_GT(out[2 * (c.FramesHeard - 1)], 0.0f);
    EXPECT_EQ(out[2 * c.FramesHeard], 0.0f);
    EXPECT_TRUE(voices.empty());
  }
}

TEST(Mixer, DelayedVoiceStartsLater) {
  Voice voice = VoiceOf(Constant(0.5f, 100));
  voice.DelayFrames = 30;
  std::vector<Voice> voices{voice};
  // The first block uses up 20 of the 30 frames of delay, so the voice has to enter at frame 10 of
  // the next one.
  std::vector<float> out = Mix(voices, 20);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
  out = Mix(voices, 20);  // across two buffers
  EXPECT_EQ(out[2 * 9], 0.0f);
  EXPECT_EQ(out[2 * 10], 0.5f);
}

TEST(Mixer, StopFadesOutWithoutAClick) {
  std::vector<Voice> voices{VoiceOf(Constant(0.5f, 10000))};
  // Plays a little first, so that the stop meets a voice already sounding. The clip has to outlast
  // the fade, or its own end would cut the sound off.
  Mix(voices, 10);
  voices[0].Stop();
  const std::vector<float> out = Mix(voices, kStopFadeFrames + 10);
  // The fade starts from the full level: the first frame after the stop is unchanged, and each
  // later one falls by at most one equal share of 0.5.
  EXPECT_EQ(out[0], 0.5f);
  for (std::size_t i = 1; i < kStopFadeFrames + 10; ++i) {
    ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << i;
    ASSERT_LE(out[2 * (i - 1)] - out[2 * i], 0.5f / kStopFadeFrames + 1e-6f) << i;
  }
  EXPECT_EQ(out[2 * kStopFadeFrames], 0.0f);
  EXPECT_TRUE(voices.empty());
}

TEST(Mixer, GainScalesAndZeroGainStillRunsOn) {
  std::vector<Voice> voices{VoiceOf(Constant(0.5f, 100))};
  std::vector<float> out = Mix(voices, 10, 0.5f);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  out = Mix(voices, 80, 0.0f);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
  ASSERT_EQ(voices.size(), 1u);
  // 10 + 80 frames, so the silent ones counted too; with 10 samples left the voice is still in the
  // list.
  EXPECT_EQ(voices[0].Position, 90.0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct SkipCase {
  const char* Name;
  // The starting state, copied once for each way of moving on, so neither run affects the other.
  Voice Start;
  bool StopAfterFirstBlock;
};

Voice Shaped(std::size_t samples, float pitch, bool loop, std::size_t delay) {
  Voice voice = VoiceOf(Ramp(samples));
  voice.Pitch = pitch;
  voice.Loop = loop;
  voice.DelayFrames = delay;
  return voice;
}

// Without an output the voices must end up exactly where mixing would have left them: the same
// voices left, at the same place, with the same delay and fade still to run.
TEST(Mixer, AdvancingUnmixedLeavesTheVoicesWhereMixingWould) {
  // The lengths are set against the first block of 512: a clip of 512 ends on its last frame, one
  // of 600 has 88 samples left when stopped, and a delay of 2000 still has 1488 to run. A clip of
  // 700 gets through the first three blocks (613 frames) and ends inside the fourth.
  const std::vector<SkipCase> cases{
      {"plays on", Shaped(5000, 1.0f, false, 0), false},
      {"runs out inside a block", Shaped(700, 1.0f, false, 0), false},
      {"runs out on a block's last frame", Shaped(512, 1.0f, false, 0), false},
      {"faster", Shaped(3000, 1.5f, false, 0), false},
      {"slower", Shaped(900, 0.75f, false, 0), false},
      {"uneven pitch", Shaped(2001, 1.1f, false, 0), false},
      {"loops", Shaped(300, 1.0f, true, 0), false},
      {"loops faster", Shaped(301, 1.7f, true, 0), false},
      {"delayed", Shaped(800, 1.0f, false, 700), false},
      {"stopped while playing", Shaped(5000, 1.0f, false, 0), true},
      {"stopped near its end", Shaped(600, 1.0f, false, 0), true},
      {"stopped looping", Shaped(100, 1.0f, true, 0), true},
      {"stopped while waiting", Shaped(800, 1.0f, false, 2000), true},
  };
  // Uneven blocks, as frame times give them.
  const std::vector<std::size_t> blocks{512, 100, 1, 240, 0, 37, 800, 3, 1000, 5000};
  for (const SkipCase& c : cases) {
    std::vector<Voice> mixed{c.Start}, advanced{c.Start};
    // The block of 0 frames must change nothing, and the block of 1 is the smallest step there is.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      Mix(mixed, blocks[i]);
      AdvanceVoices(advanced, blocks[i]);
      ASSERT_EQ(mixed.size(), advanced.size()) << c.Name << ", block " << i;
      // The sizes have just been found equal, so both lists are empty and front() below would not
      // be allowed.
      if (mixed.empty()) break;
      const Voice &m = mixed.front(), &a = advanced.front();
      // A pitch such as 1.1 has no exact binary form, so places may differ by rounding; the delay
      // and fade counts have to match exactly.
      EXPECT_NEAR(m.Position, a.Position, 1e-6) << c.Name << ", block " << i;
      EXPECT_EQ(m.DelayFrames, a.DelayFrames) << c.Name << ", block " << i;
      EXPECT_EQ(m.Stopping, a.Stopping) << c.Name << ", block " << i;
      EXPECT_EQ(m.FadeLeft, a.FadeLeft) << c.Name << ", block " << i;
      // Stops both copies at the same point, after one block, leaving the later blocks to carry
      // the fade or the remaining delay.
      if (i == 0 && c.StopAfterFirstBlock) {
        mixed.front().Stop();
        advanced.front().Stop();
      }
    }
  }
}

}  // namespace
}  // namespace engine
