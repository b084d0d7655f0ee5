/*
 * Checks how particle effects emit, age, stop, restart and draw random numbers. Play fills a burst
 * at once, while streams and the ageing of particles advance with runtime steps. The counts
 * expected after each step follow from the rates and lifetimes in the test data. Random directions
 * come from the runtime's seeded generator, so two runtimes with one seed can be compared particle
 * by particle. The last test uses this to hold a reused effect to the behaviour of a new copy.
 */
#include "engine/fx/ParticleEffect.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/fx/Effects.h"
#include "engine/fx/ParticleEffects.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

constexpr const char* kData = VOIDRIFT_TEST_DIR "/fx/data";

class ParticleEffectTest : public ::testing::Test {
 protected:
  // Installed in the constructor so that it precedes every Instantiate a test makes.
  ParticleEffectTest() { InstallEffects(runtime); }

  ParticleEffect& Make(const std::string& path) {
    return *runtime.Instantiate(path).GetComponent<ParticleEffect>();
  }
  // Quarter-second frames add up exactly, so lifetimes end on known frames.
  void Run(float seconds) {
    for (float t = 0.f; t < seconds; t += 0.25f) runtime.Step(0.25f);
  }

  Runtime runtime{kData, 7};
};

TEST_F(ParticleEffectTest, BurstSpawnsItsCountInTheConeAboutTheObjectsUp) {
  ParticleEffect& effect = Make("Burst");
  // Turned a quarter about z: local +y points along world -x.
  effect.GetTransform().SetLocalPosition({4, 5, 6});
  effect.GetTransform().SetLocalEulerAngles({0, 0, 90});
  effect.Play();
  ASSERT_EQ(effect.Particles().size(), 8u);
  for (const Particle& particle : effect.Particles()) {
    EXPECT_EQ(particle.Position, glm::vec3(4, 5, 6));
    EXPECT_NEAR(glm::length(particle.Velocity), 3.f, 1e-4f);
    const float angle =
        glm::degrees(std::acos(glm::dot(glm::normalize(particle.Velocity), glm::vec3(-1, 0, 0))));
    // The burst's directions may lie up to 25 degrees from the object's up axis; the small extra
    // allows for rounding in acos.
    EXPECT_LE(angle, 25.f + 1e-3f);
    EXPECT_EQ(particle.Size, 0.5f);
  }
}

TEST_F(ParticleEffectTest, ParticlesFadeAndDieAfterTheirLifetime) {
  ParticleEffect& effect = Make("Burst");
  effect.Play();
  Run(0.5f);
  ASSERT_EQ(effect.Particles().size(), 8u);
  // Halfway along the ramp from opaque to clear.
  EXPECT_NEAR(effect.Particles()[0].Color.a, 0.5f, 1e-4f);
  // At 0.75 s all 8 are still alive and at 1 s none is, so they live for one second.
  Run(0.25f);
  EXPECT_EQ(effect.Particles().size(), 8u);
  Run(0.25f);
  EXPECT_TRUE(effect.Particles().empty());
}

TEST_F(ParticleEffectTest, LiveParticlesStayInTheWorldWhenTheObjectMoves) {
  ParticleEffect& effect = Make("Burst");
  effect.Play();
  effect.GetTransform().SetLocalPosition({100, 0, 0});
  Run(0.25f);
  for (const Particle& particle : effect.Particles()) {
    // Speed 3 for 0.25 s is 0.75 from the origin, where they were born. Particles tied to the
    // object would be about 100 away.
    EXPECT_NEAR(glm::length(particle.Position), 0.75f, 1e-4f);
  }
}

TEST_F(ParticleEffectTest, StopEndsEmissionAndLetsTheLiveParticlesRunOut) {
  ParticleEffect& effect = Make("Stream");
  effect.Play();
  Run(0.25f);
  EXPECT_EQ(effect.Particles().size(), 10u);
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  Run(0.5f);
  // Half a second after the stop the 10 particles are still there and no new ones have joined
  // them; after a full second they have died of age.
  EXPECT_EQ(effect.Particles().size(), 10u);
  Run(0.5f);
  EXPECT_TRUE(effect.Particles().empty());
}

TEST_F(ParticleEffectTest, StopThenPlayBurstsAgainAndClearEmptiesAtOnce) {
  ParticleEffect& effect = Make("Burst");
  effect.Play();
  Run(0.5f);
  effect.Stop();
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying());
  // The 8 from the first burst are only half a second old, and stopping does not remove them, so
  // the second burst brings the total to 16.
  EXPECT_EQ(effect.Particles().size(), 16u);
  effect.Clear();
  EXPECT_TRUE(effect.Particles().empty());
}

TEST_F(ParticleEffectTest, PoolNeverGrowsPastItsSize) {
  ParticleEffect& effect = Make("Stream");
  // Taken before the first particle exists. The same address at the end shows that the storage was
  // never reallocated.
  const Particle* storage = effect.Particles().data();
  effect.Play();
  for (int frame = 0; frame < 20; ++frame) {
    runtime.Step(0.25f);
    ASSERT_LE(effect.Particles().size(), 16u);
    // Playing again in every frame asks for more particles than fit, which keeps the pool full.
    effect.Play();
  }
  EXPECT_EQ(effect.Particles().size(), 16u);
  EXPECT_EQ(effect.Particles().data(), storage);
  EXPECT_EQ(effect.Capacity(), 16u);
}

TEST_F(ParticleEffectTest, CycleEmitsTheBurstAndTheStreamForItsDurationThenEnds) {
  ParticleEffect& effect = Make("Steam");
  runtime.Step(0.25f);
  EXPECT_TRUE(effect.IsPlaying());
  Run(1.f);
  // 5 at once, then 10 a second for the one-second cycle.
  EXPECT_EQ(effect.Particles().size(), 15u);
  EXPECT_FALSE(effect.IsPlaying());
  Run(1.f);
  // A second later the count is unchanged: the finished cycle emits nothing more, and these
  // particles outlive that time.
  EXPECT_EQ(effect.Particles().size(), 15u);
}

TEST_F(ParticleEffectTest, PlayOnCreateWaitsForTheFirstFrameAndYieldsToCode) {
  ParticleEffect& automatic = Make("Steam");
  ParticleEffect& stopped = Make("Steam");
  EXPECT_FALSE(automatic.IsPlaying());
  // Stopping before the first frame has to cancel the start that is still waiting, otherwise the
  // step below would set it off.
  stopped.Stop();
  runtime.Step(0.25f);
  EXPECT_TRUE(automatic.IsPlaying());
  EXPECT_FALSE(stopped.IsPlaying());
  EXPECT_TRUE(stopped.Particles().empty());
}

// Each call builds a separate runtime, so the draws begin at the seed and nothing carries over
// between the calls.
TEST_F(ParticleEffectTest, DirectionsFollowTheRuntimeSeed) {
  auto velocities = [](std::uint64_t seed) {
    Runtime other{kData, seed};
    InstallEffects(other);
    ParticleEffect& effect = *other.Instantiate("Burst").GetComponent<ParticleEffect>();
    effect.Play();
    std::vector<glm::vec3> result;
    for (const Particle& particle : effect.Particles()) result.push_back(particle.Velocity);
    return result;
  };
  EXPECT_EQ(velocities(3), velocities(3));
  EXPECT_NE(velocities(3), velocities(4));
}

// A finished effect used again must be indistinguishable from a new copy made at that point:
// the same particles from the same draws, and drawn after the effects made before it. (Its
// frames keep its first place in the frame loop, so a burst-only effect shows it best.)
TEST_F(ParticleEffectTest, AReusedEffectBurstsAndDrawsAsANewCopyWould) {
  struct Played {
    std::vector<glm::vec3> Velocities;
    float NextDraw;
    bool DrawnLast;
  };
  // Runs the same scene twice, differing only in how the third effect comes about: by reusing the
  // first object, or by making a new one and destroying the first.
  auto play = [](bool reuse) {
    Runtime other{kData, 5};
    InstallEffects(other);
    GameObject& first = other.Instantiate("Puff");
    // A second effect stays alive throughout, so being last in the list is more than being the
    // only one there.
    other.Instantiate("Puff");
    // Half a second lets the first bursts play before the object is reused or replaced.
    for (int i = 0; i < 2; ++i) other.Step(0.25f);
    GameObject* current = &first;
    if (reuse) {
      other.GetScene().Reuse(first);
    } else {
      current = &other.Instantiate("Puff");
      other.GetScene().DestroyNow(first);
    }
    // The effect starts in this step, so its particles are read only afterwards.
    other.Step(0.25f);
    const auto& effect = *current->GetComponent<ParticleEffect>();
    Played played;
    for (const Particle& particle : effect.Particles())
      played.Velocities.push_back(particle.Velocity);
    // The next number from the shared generator is the same in both runs only if both used up the
    // same number of draws.
    played.NextDraw = other.GetRandom().Range(0.f, 1.f);
    played.DrawnLast = other.Find<ParticleEffects>()->Live().back() == &effect;
    return played;
  };
  const Played made = play(false);
  const Played reused = play(true);
  // Makes sure there is something to compare, since two empty lists would be equal as well.
  ASSERT_EQ(made.Velocities.size(), 6u) << "the burst alone, the old particles gone";
  EXPECT_EQ(reused.Velocities, made.Velocities);
  EXPECT_EQ(reused.NextDraw, made.NextDraw);
  EXPECT_TRUE(made.DrawnLast);
  EXPECT_TRUE(reused.DrawnLast);
}

}  // namespace
}  // namespace engine
