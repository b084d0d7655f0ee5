/*
 * Checks sound synthesis by measuring the samples it makes, not by comparing them with stored
 * recordings. The tests turn JSON text into a description, synthesize a clip from it and read
 * loudness, pitch or hiss off the result. The helpers take windows in seconds and share one
 * conversion to sample indices, so expected lengths and windows round alike. The last test drives
 * the synthesis slice by slice instead and demands exactly the samples that a single call gives.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace engine {
namespace {

using test::Describe;

// Rounds to the nearest sample instead of truncating, since a product such as 0.29f times the rate
// may land just below a whole number and would lose a sample.
std::size_t At(float seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kAudioSampleRate));
}

// Largest absolute sample in the half-open window from `from` to `to`. An empty window gives 0, so
// a check for silence says something only if its window lies inside the clip.
float Peak(const SoundClip& clip, float from, float to) {
  float peak = 0.0f;
  // The end is capped at the clip's size, so a window may reach past the clip.
  for (std::size_t i = At(from); i < std::min(At(to), clip.Size()); ++i)
    peak = std::max(peak, std::abs(clip.Samples[i]));
  return peak;
}

// Counts zero crossings, two for each cycle of a plain wave. A sample of exactly 0 counts as
// positive, so the run 0.5, 0, -0.5 gives one change, not two.
int SignChanges(const SoundClip& clip, float from, float to) {
  int changes = 0;
  // Begins one sample in, so that each sample has a predecessor inside the window. The end is not
  // capped here: the window must lie within the clip.
  for (std::size_t i = At(from) + 1; i < At(to); ++i)
    changes += (clip.Samples[i - 1] < 0.0f) != (clip.Samples[i] < 0.0f);
  return changes;
}

// How much a sound changes from one sample to the next, against its size: high for hiss, low
// for a muffled rumble.
float Roughness(const SoundClip& clip) {
  // Sums in double, because adding many thousands of small floats in float would lose precision.
  double change = 0.0, size = 0.0;
  for (std::size_t i = 1; i < clip.Size(); ++i) {
    change += std::abs(clip.Samples[i] - clip.Samples[i - 1]);
    size += std::abs(clip.Samples[i]);
  }
  // The ratio does not depend on loudness: a constant signal gives about 0, one that flips between
  // 1 and -1 gives about 2. A silent clip gives 0/0, a NaN, which fails every greater-than or
  // less-than check made on it.
  return static_cast<float>(change / size);
}

TEST(SoundSynth, ClipsHaveTheirLengthAndStayInRange) {
  struct Case {
    const char* Json;
    // The expected length, kept apart from the JSON so that the clip is not measured against its
    // own description.
    float Seconds;
  };
  const Case cases[] = {
      {R"({"duration": 0.5, "envelope": {"attack": 0.01, "release": 0.1},
           "parts": [{"wave": "sine", "frequency": 440}]})",
       0.5f},
      {R"({"duration": 1, "parts": [{"wave": "square", "frequency": 100, "glideTo": 4000}]})",
       1.0f},
      // Three full-scale layers: the sum is scaled down, never clipped.
      {R"({"duration": 0.25, "parts": [{"wave": "saw", "frequency": 220, "gain": 16},
                                        {"wave": "square", "frequency": 330, "gain": 16},
                                        {"wave": "noise", "gain": 16}]})",
       0.25f},
      {R"({"duration": 2, "tremolo": {"rate": 5, "depth": 1},
           "parts": [{"wave": "triangle", "frequency": 55}]})",
       2.0f},
      {R"({"duration": 0.3, "parts": [{"wave": "noise", "cutoff": 400, "seed": 0}]})", 0.3f},
      // A part running past the clip's end is cut there.
      {R"({"duration": 0.1, "parts": [{"wave": "sine", "frequency": 900, "start": 0.09,
                                       "length": 5}]})",
       0.1f},
      {R"({"duration": 0.0001, "parts": [{"wave": "noise"}]})", 0.0001f},
      // The game's kinds of sound.
      {R"({"duration": 4, "tremolo": {"rate": 0.25, "depth": 0.3},
           "parts": [{"wave": "sine", "frequency": 55, "gain": 0.5},
                     {"wave": "sine", "frequency": 82.5, "gain": 0.25},
                     {"wave": "noise", "cutoff": 250, "gain": 2}]})",
       4.0f},
      {R"({"duration": 2, "tremolo": {"rate": 4, "depth": 0.6},
           "parts": [{"wave": "saw", "frequency": 49, "cutoff": 400, "gain": 0.5},
                     {"wave": "square", "frequency": 51.5, "cutoff": 300, "gain": 0.3}]})",
       2.0f},
      {R"({"duration": 0.15, "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6,
                                           "release": 0.08},
           "parts": [{"wave": "noise", "cutoff": 1800, "gain": 0.8}]})",
       0.15f},
      {R"({"duration": 0.4, "parts": [
           {"wave": "sine", "frequency": 880, "length": 0.15,
            "envelope": {"attack": 0.005, "decay": 0.14, "sustain": 0}},
           {"wave": "sine", "frequency": 1318.5, "start": 0.1,
            "envelope": {"attack": 0.005, "decay": 0.29, "sustain": 0}},
           {"wave": "triangle", "frequency": 2637, "start": 0.1, "gain": 0.2,
            "envelope": {"attack": 0.005, "decay": 0.2, "sustain": 0}}]})",
       0.4f},
      {R"({"duration": 1, "parts": [
           {"wave": "square", "frequency": 600, "glideTo": 900, "length": 0.5, "cutoff": 3000,
            "gain": 0.5, "envelope": {"attack": 0.01, "release": 0.01}},
           {"wave": "square", "frequency": 900, "glideTo": 600, "start": 0.5, "cutoff": 3000,
            "gain": 0.5, "envelope": {"attack": 0.01, "release": 0.01}}]})",
       1.0f},
      {R"({"duration": 0.8, "envelope": {"attack": 0.002, "decay": 0.7, "sustain": 0,
                                          "release": 0.05},
           "parts": [{"wave": "noise", "cutoff": 1200},
                     {"wave": "sine", "frequency": 90, "glideTo": 40, "gain": 0.8}]})",
       0.8f},
      {R"({"duration": 3, "envelope": {"attack": 2.5, "release": 0.5},
           "parts": [{"wave": "saw", "frequency": 110, "cutoff": 800, "gain": 0.4},
                     {"wave": "saw", "frequency": 110.7, "cutoff": 800, "gain": 0.4},
                     {"wave": "sine", "frequency": 220, "glideTo": 330, "gain": 0.3}]})",
       3.0f},
      {R"({"duration": 2.5, "envelope": {"attack": 0.02, "decay": 2.4, "sustain": 0},
           "parts": [{"wave": "noise", "cutoff": 150, "gain": 4},
                     {"wave": "triangle", "frequency": 70, "glideTo": 45, "cutoff": 200,
                      "gain": 0.6}]})",
       2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Json);
    const SoundClip clip = Synthesize(Describe(c.Json));
    // The size must match to the sample, even for 0.0001 s, which is only a handful of samples.
    EXPECT_EQ(clip.Size(), At(c.Seconds));
    const auto [low, high] = std::minmax_element(clip.Samples.begin(), clip.Samples.end());
    EXPECT_GE(*low, -1.0f);
    EXPECT_LE(*high, 1.0f);
    // Takes the larger excursion of the two sides. Without this check a clip of zeros would pass
    // the range checks above.
    EXPECT_GT(std::max(-*low, *high), 0.05f) << "silent";
  }
}

TEST(SoundSynth, EnvelopeShapesTheStartAndTheEnd) {
  // The tone has a period of 1 ms, so windows of 5 ms or more hold several full cycles and their
  // peak reads the envelope itself. The attack ends at 0.1 s, the decay at 0.2 s, and the release
  // fills the last 0.2 s, from 0.8 s on.
  const SoundClip clip = Synthesize(Describe(R"({
      "duration": 1, "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2},
      "parts": [{"wave": "sine", "frequency": 1000}]})"));
  // After 5 ms of a 100 ms attack the level is 0.05, just under the bound.
  EXPECT_LT(Peak(clip, 0.0f, 0.005f), 0.06f);             // rising from nothing
  EXPECT_GT(Peak(clip, 0.095f, 0.105f), 0.9f);            // the top of the attack
  EXPECT_NEAR(Peak(clip, 0.4f, 0.5f), 0.5f, 0.01f);       // sustained
  // At 0.9 s half of the release is over, so the level is 0.5 * 0.5 = 0.25. The window's louder
  // edge, 0.895 s, gives 0.2625, which the tolerance covers.
  EXPECT_NEAR(Peak(clip, 0.895f, 0.905f), 0.25f, 0.02f);  // halfway down the release
  EXPECT_LT(Peak(clip, 0.995f, 1.0f), 0.02f);             // ending in nothing
}

TEST(SoundSynth, PartsSoundOnlyInTheirSpanUnderTheirOwnEnvelope) {
  // The part sounds from 0.25 s to 0.25 + 0.5 = 0.75 s, and its attack counts from its own start:
  // full level comes at 0.35 s, not at 0.1 s.
  const SoundClip clip = Synthesize(Describe(R"({"duration": 1, "parts": [
      {"wave": "sine", "frequency": 1000, "start": 0.25, "length": 0.5,
       "envelope": {"attack": 0.1}}]})"));
  EXPECT_EQ(Peak(clip, 0.0f, 0.25f), 0.0f);
  // The first 10 ms of the 100 ms attack reach a level of 0.1.
  EXPECT_LT(Peak(clip, 0.25f, 0.26f), 0.11f);
  EXPECT_GT(Peak(clip, 0.4f, 0.45f), 0.95f);
  // Starts 1 ms after the part's end, clear of any rounding at the boundary, so exact silence can
  // be asked for.
  EXPECT_EQ(Peak(clip, 0.751f, 1.0f), 0.0f);
}

TEST(SoundSynth, GlideSweepsEvenlyInPitch) {
  const SoundClip clip = Synthesize(Describe(
      R"({"duration": 1, "parts": [{"wave": "sine", "frequency": 200, "glideTo": 800}]})"));
  // Cycles between a and b of 200 * 4^t Hz: 200 / ln 4 * (4^b - 4^a); two sign changes each.
  auto expected = [](double a, double b) {
    return 2.0 * 200.0 / std::log(4.0) * (std::pow(4.0, b) - std::pow(4.0, a));
  };
  // The tolerance of 2 leaves room for a crossing that falls just inside or outside either edge of
  // the window.
  EXPECT_NEAR(SignChanges(clip, 0.0f, 0.1f), expected(0.0, 0.1), 2.0);
  // This window tells an even glide in pitch from one in hertz: the pitch midway is 400 Hz, giving
  // about 80 sign changes in 0.1 s, while a linear glide would be at 500 Hz and give about 100.
  EXPECT_NEAR(SignChanges(clip, 0.45f, 0.55f), expected(0.45, 0.55), 2.0);
  EXPECT_NEAR(SignChanges(clip, 0.9f, 1.0f), expected(0.9, 1.0), 2.0);
}

TEST(SoundSynth, LowPassMufflesNoiseMoreTheLowerItsCutoff) {
  // The argument is a piece of JSON with its leading comma, put inside the noise part before its
  // closing brace; an empty one leaves the part unfiltered.
  auto roughness = [](const char* cutoff) {
    return Roughness(Synthesize(
        Describe(std::string(R"({"duration": 0.5, "parts": [{"wave": "noise")") + cutoff + "}]}")));
  };
  const float hiss = roughness("");
  const float filtered = roughness(R"(, "cutoff": 3000)");
  const float rumble = roughness(R"(, "cutoff": 300)");
  // For independent samples spread evenly over -1 to 1, the mean step is 2/3 and the mean size
  // 1/2, a roughness of about 1.33.
  EXPECT_GT(hiss, 1.2f);  // white: successive samples unrelated
  EXPECT_LT(filtered, hiss * 0.7f);
  EXPECT_LT(rumble, filtered * 0.5f);
}

TEST(SoundSynth, TremoloSwingsTheLoudness) {
  // At rate 2 a swing lasts 0.5 s. The loudness starts full, reaches zero after half a swing at
  // 0.25 s because the depth is 1, and is full again at 0.5 s.
  const SoundClip clip = Synthesize(Describe(R"({"duration": 1,
      "tremolo": {"rate": 2, "depth": 1}, "parts": [{"wave": "sine", "frequency": 1000}]})"));
  EXPECT_GT(Peak(clip, 0.0f, 0.005f), 0.95f);
  EXPECT_LT(Peak(clip, 0.245f, 0.255f), 0.01f);
  EXPECT_GT(Peak(clip, 0.495f, 0.505f), 0.95f);
}

TEST(SoundSynth, NoiseFollowsItsSeed) {
  const char* kNoise = R"({"duration": 0.01, "parts": [{"wave": "noise", "seed": %d}]})";
  auto noise = [&](int seed) {
    // The text is 58 characters without the seed, and an int adds at most 11, so it fits with its
    // terminator.
    char text[128];
    std::snprintf(text, sizeof text, kNoise, seed);
    return Synthesize(Describe(text)).Samples;
  };
  EXPECT_EQ(noise(4), noise(4));
  EXPECT_NE(noise(4), noise(5));
}

TEST(SoundSynth, AClipMadeInSlicesIsTheClipMadeAtOnce) {
  // Layers loud enough to be scaled down, a glide, a filter, a part's own envelope, a tremolo:
  // every stage must pick up where the last slice left it.
  const SoundDescription loud = Describe(R"({"duration": 0.3, "tremolo": {"rate": 6, "depth": 0.5},
    "parts": [{"wave": "saw", "frequency": 220, "glideTo": 440, "gain": 0.9},
              {"wave": "noise", "seed": 3, "cutoff": 900, "start": 0.05, "length": 0.1,
               "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.5, "release": 0.03}},
              {"wave": "square", "frequency": 110, "gain": 0.8}]})");
  const SoundClip whole = Synthesize(loud);
  // On an empty clip the comparisons below would hold without showing anything.
  ASSERT_GT(whole.Size(), 0u);
  // Slices of one sample put a boundary at every position; 100000 is more than 0.3 s holds at
  // common audio rates.
  for (std::size_t slice : {1u, 7u, 1000u, 100000u}) {
    ClipSynthesis synthesis(loud);
    std::size_t slices = 0;
    while (!synthesis.Finished()) {
      EXPECT_LE(synthesis.Make(slice), slice) << "slices of " << slice;
      ++slices;
    }
    // Compares floats exactly: state carried over a boundary with the slightest difference, such
    // as a wave's phase or the filter's memory, would show.
    EXPECT_EQ(synthesis.Take().Samples, whole.Samples) << "slices of " << slice;
    if (slice == 1000u) {
      // A single pass over the clip takes about Size / 1000 calls. Demanding more than three times
      // that shows that the work on the three layers is itself spread over calls, not done in one
      // long first call.
      EXPECT_GT(slices, 3 * whole.Size() / slice);
    }
  }
}

}  // namespace
}  // namespace engine
