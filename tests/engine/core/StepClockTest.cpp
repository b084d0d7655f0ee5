/*
 * Feeds frame times in seconds to a StepClock and checks how many fixed game steps it returns.
 * StepsFor carries the time left over from one call to the next, so the order of the frames
 * matters. Each test therefore starts from a fresh clock.
 */
#include "engine/core/StepClock.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/core/Time.h"

namespace engine::test {
namespace {

struct ClockCase {
  const char* Name;
  std::vector<float> Frames;  // frame times in seconds
  std::vector<int> Steps;     // the steps each one plays
};

// At 144 Hz a frame is about 0.42 of a step: the running sums 0.42, 0.83 and 1.25 give 0, 0 and 1
// steps, and the 0.25 left over lets the fifth frame play one again.
const ClockCase kCases[] = {
    {"sixty a second", {1 / 60.f, 1 / 60.f, 1 / 60.f}, {1, 1, 1}},
    {"ten a second", {0.1f, 0.1f}, {6, 6}},
    {"fifteen a second", {1 / 15.f, 1 / 15.f}, {4, 4}},
    {"a display's jitter around 60 Hz", {0.0163f, 0.0171f, 0.0162f, 0.0170f}, {1, 1, 1, 1}},
    {"a 144 Hz display waits for whole steps",
     {1 / 144.f, 1 / 144.f, 1 / 144.f, 1 / 144.f, 1 / 144.f},
     {0, 0, 1, 0, 1}},
    {"a stall plays the bound and drops the rest", {5.0f, 1 / 60.f}, {FrameTime::kMaxSteps, 1}},
    {"no time, or time going backwards, plays nothing", {0.0f, -1.0f, 1 / 60.f}, {0, 0, 1}},
};

class StepClockTest : public testing::TestWithParam<ClockCase> {};

TEST_P(StepClockTest, PlaysTheWholeStepsTheFramesHold) {
  StepClock clock;
  std::vector<int> steps;
  for (float seconds : GetParam().Frames) steps.push_back(clock.StepsFor(seconds));
  EXPECT_EQ(steps, GetParam().Steps);
}

INSTANTIATE_TEST_SUITE_P(Frames, StepClockTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ClockCase>& info) {
                           std::string name;
                           for (const char* c = info.param.Name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// Over a long uneven run the game's time keeps up with the clock: nothing is lost or invented
// below the bound.
TEST(StepClock, UnevenFramesAddUpToTheClock) {
  StepClock clock;
  // One round is 0.206 s, so the run lasts 206 s, about 12360 steps, and may end at most one step
  // off.
  const float frames[] = {0.011f, 0.043f, 0.016f, 0.1f, 0.007f, 0.029f};
  int steps = 0;
  double seconds = 0.0;
  for (int round = 0; round < 1000; ++round) {
    for (float frame : frames) {
      steps += clock.StepsFor(frame);
      seconds += frame;
    }
  }
  EXPECT_NEAR(steps * static_cast<double>(FrameTime::kStep), seconds, FrameTime::kStep);
}

TEST(StepClock, TimeForgottenInTheBackgroundIsNotPlayedLater) {
  StepClock clock;
  EXPECT_EQ(clock.StepsFor(0.012f), 0);
  // 0.012 s is about 0.72 of a step. Without this call the next frame would reach 1.44 and play a
  // step too early.
  clock.Forget();
  EXPECT_EQ(clock.StepsFor(0.012f), 0);
  EXPECT_EQ(clock.StepsFor(0.012f), 1);
}

}  // namespace
}  // namespace engine::test
