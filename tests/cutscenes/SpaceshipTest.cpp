/*
 * Checks the ship's flight along its path, its break-up and the scattering of its parts, in a
 * small scene built in code. Each test makes a ShipScene, steps it at 60 frames a second and reads
 * positions, active flags and effects from the objects it keeps pointers to. The DISPLAY_DONE
 * event marks the break-up: its callback writes the current frame number to DoneFrames, which
 * StepUntilDone waits for. The runtime's seed is fixed, so a second generator with the same seed
 * can replay the random draws and predict where each part ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "cutscenes/CutsceneComponents.h"
#include "cutscenes/SpaceshipController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/Callback.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "playfield/SpreadAngles.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint64_t kSeed = 41;

// A ship scene built in code: path points, the two models, parts and burst effects.
class ShipScene {
 public:
  ShipScene(const std::vector<glm::vec3>& path, int parts, int effects = 0)
      : Rt(VOIDRIFT_DATA_DIR, kSeed) {
    engine::InstallStandardSubsystems(Rt);
    engine::Scene& scene = Rt.GetScene();
    engine::GameObject& root = scene.CreateObject("Opening");
    engine::GameObject& pathGroup = scene.CreateObject("Path", &root);
    for (const glm::vec3& point : path)
      scene.CreateObject("Point", &pathGroup).GetTransform().SetLocalPosition(point);
    engine::GameObject& ship = scene.CreateObject("Ship", &root);
    Intact = &scene.CreateObject("SpaceOrigin", &ship);
    Broken = &scene.CreateObject("SpaceBreak", &ship);
    Broken->SetActive(false);
    engine::GameObject& partGroup = scene.CreateObject("Parts", &root);
    for (int i = 0; i < parts; ++i) {
      engine::GameObject& part = scene.CreateObject("Part" + std::to_string(i), &partGroup);
      // Parts start hidden, so finding them active later shows that the controller turned them on.
      part.SetActive(false);
      Parts.push_back(&part);
    }
    engine::GameObject& steam = scene.CreateObject("Steam", &root);
    for (int i = 0; i < effects; ++i) {
      auto& effect = scene.CreateObject("Burst", &steam).AddComponent<engine::ParticleEffect>();
      // With no effect playing by itself, the first frame in which IsPlaying turns true is the
      // frame of the burst.
      effect.PlayOnCreate = false;
      Effects.push_back(&effect);
    }
    // The controller gets its references before the first step. Its meteorite and crewGroup stay
    // unset, so these flights run without either.
    auto& controller = root.AddComponent<SpaceshipController>();
    controller.pathGroup = pathGroup.TransformRef();
    controller.ship = ship.TransformRef();
    controller.steamGroup = steam.TransformRef();
    controller.partGroup = partGroup.TransformRef();
    Ship = &ship;
    // The callback captures `this`, so a ShipScene must stay at its address while the event can
    // still fire.
    GameClient::EventManager::Instance().AddEvent(
        GameClient::EventInfo::DISPLAY_DONE,
        GameClient::Callback<>::Named("test", [this] { DoneFrames.push_back(Frame); }));
  }

  void Step() {
    // Counted before the runtime steps, so an event raised during the step is recorded under that
    // step's own number, starting from 1.
    ++Frame;
    Rt.Step(kFrame);
  }
  // The limit is a total frame number, not a number of further steps. Reaching it ends the wait
  // silently, so a caller that depends on the event has to look at DoneFrames.
  void StepUntilDone(int limit = 2000) {
    while (DoneFrames.empty() && Frame < limit) Step();
  }

  engine::Runtime Rt;
  engine::GameObject* Ship = nullptr;
  engine::GameObject* Intact = nullptr;
  engine::GameObject* Broken = nullptr;
  std::vector<engine::GameObject*> Parts;
  std::vector<engine::ParticleEffect*> Effects;
  std::vector<int> DoneFrames;
  int Frame = 0;
};

glm::vec3 ShipAt(const ShipScene& s) {
  return s.Ship->GetTransform().LocalPosition();
}

TEST(Spaceship, OneChildPathFliesStraightToTheOriginEasedOutThenBreaksUp) {
  ShipScene s({{30, 0, 0}}, 0, 2);
  s.Step();
  // 30 units at 10 a second: 180 frames, the first being frame 1.
  while (s.Frame < 90) s.Step();
  // Quartic ease-out: at half time only (1/2)^4 of the way is left.
  EXPECT_NEAR(ShipAt(s).x, 30.0f * 0.0625f, 0.1f);
  EXPECT_FLOAT_EQ(ShipAt(s).y, 0.0f);
  // The flight's clock sums frame times, so it ends in frame 180 or, rounded, 181.
  while (!s.Effects[0]->IsPlaying() && s.Frame < 400) s.Step();
  const int burst = s.Frame;
  EXPECT_EQ(ShipAt(s), glm::vec3(0.0f));
  // The steam bursts 0.1 s after the end of the path (all at once), the break-up 0.5 s later.
  EXPECT_TRUE(burst == 186 || burst == 187) << burst;
  EXPECT_TRUE(s.Effects[1]->IsPlaying());
  EXPECT_TRUE(s.Intact->ActiveSelf());
  s.StepUntilDone();
  // Half a second is 30 frames, so a burst in frame 186 means done in frame 216. Comparing the
  // whole vector also proves that the event came just once so far.
  EXPECT_EQ(s.DoneFrames, std::vector<int>{burst + 30});
  EXPECT_FALSE(s.Intact->ActiveSelf());
  EXPECT_TRUE(s.Broken->ActiveSelf());
  for (int i = 0; i < 200; ++i) s.Step();
  EXPECT_EQ(s.DoneFrames.size(), 1u);
}

TEST(Spaceship, LongerPathsPassThroughTheOriginFirstOnStraightSegments) {
  ShipScene s({{30, 0, 0}, {0, 20, 0}}, 0);
  s.Step();
  EXPECT_NEAR(ShipAt(s).x, 30.0f, 1.0f);
  // Once y has risen, the ship may not drop back to the first segment; the flag turns any such
  // return into a failure.
  bool reachedSecondLeg = false;
  while (s.DoneFrames.empty() && s.Frame < 600) {
    const glm::vec3 at = ShipAt(s);
    // On the segment to the origin y stays 0; on the one after it x stays 0.
    if (at.y > 1e-3f) {
      reachedSecondLeg = true;
      EXPECT_NEAR(at.x, 0.0f, 1e-3f) << "frame " << s.Frame;
    } else {
      EXPECT_FALSE(reachedSecondLeg) << "frame " << s.Frame;
      EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    }
    s.Step();
  }
  EXPECT_TRUE(reachedSecondLeg);
  EXPECT_EQ(ShipAt(s), glm::vec3(0, 20, 0));
  // 50 units: 300 frames of flight (one more when the summed frame times round down), then 0.6 s.
  ASSERT_EQ(s.DoneFrames.size(), 1u);
  EXPECT_NEAR(s.DoneFrames[0], 336, 1);
}

// Gives -180 to 180 degrees, so a direction below the x axis is negative: (0, -1) gives -90.
float AngleOf(const glm::vec3& v) {
  return glm::degrees(std::atan2(v.y, v.x));
}

// Consecutive outward angles, unwrapped counter-clockwise from the first part's.
std::vector<float> UnwrappedAngles(const std::vector<glm::vec3>& ends) {
  // Each angle is raised by whole turns until it is no smaller than the one before: 170 followed
  // by -150 becomes 170, 210. A part thrown clockwise of its neighbour shows up as a huge step, as
  // 100 then 90 becomes 100, 450, and fails the spacing check.
  std::vector<float> angles;
  for (const glm::vec3& end : ends) {
    float a = AngleOf(end);
    if (!angles.empty())
      while (a < angles.back()) a += 360.0f;
    angles.push_back(a);
  }
  return angles;
}

// Waits for the break-up, then runs 320 frames, 20 more than the 300 of the 5 s tumble, so
// positions and rotations have both settled.
std::vector<glm::vec3> FinalPartPositions(ShipScene& s) {
  s.StepUntilDone();
  // The longest throw, 50 units at 50 a second, and the 5 s tumble.
  for (int i = 0; i < 320; ++i) s.Step();
  std::vector<glm::vec3> ends;
  for (engine::GameObject* part : s.Parts) ends.push_back(part->GetTransform().LocalPosition());
  return ends;
}

TEST(Spaceship, PartsFlyOutByTheSpreadRuleInChildOrder) {
  // Twelve parts go past a full turn: 11 steps of about 36 degrees make 396. The spacing limits
  // are the same for both counts, so it isn't squeezed to fit more parts in.
  for (int count : {10, 12}) {
    SCOPED_TRACE(count);
    ShipScene s({{5, 0, 0}}, count);
    const std::vector<glm::vec3> ends = FinalPartPositions(s);
    const std::vector<float> angles = UnwrappedAngles(ends);
    // Only the first angle needs this; the later ones are judged by their distance from the one
    // before.
    float first = angles[0] < 0.0f ? angles[0] + 360.0f : angles[0];
    EXPECT_GE(first, 0.0f);
    EXPECT_LE(first, 36.0f);
    for (std::size_t i = 0; i < ends.size(); ++i) {
      EXPECT_TRUE(s.Parts[i]->ActiveSelf());
      EXPECT_NEAR(ends[i].z, 0.0f, 1e-4f);
      const float distance = glm::length(ends[i]);
      EXPECT_GE(distance, 30.0f - 1e-3f);
      EXPECT_LE(distance, 50.0f + 1e-3f);
      if (i == 0) continue;
      const float step = angles[i] - angles[i - 1];
      EXPECT_GE(step, 26.0f - 1e-3f) << "part " << i;
      EXPECT_LE(step, 46.0f + 1e-3f) << "part " << i;
    }
  }
}

TEST(Spaceship, BreakUpDrawsTheAnglesThenDistanceAndTumblePerPart) {
  ShipScene s({{5, 0, 0}}, 10);
  // Nothing else draws in this scene: the break-up's draws follow from the seed alone.
  engine::Random expected(kSeed);
  // All ten angles are drawn before any distance, then four values for each part. The replay must
  // keep this order, as one draw out of place shifts every value after it.
  const std::vector<float> angles = DrawSpreadAngles(expected, 10, SHIP_PART_SPREAD);
  const std::vector<glm::vec3> ends = FinalPartPositions(s);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const float distance = expected.Range(30.0f, 50.0f);
    // Filled one component at a time to fix the order x, y, z; C++ leaves the order of evaluating
    // function arguments open.
    glm::vec3 tumble;
    tumble.x = expected.Range(-180.0f, 180.0f);
    tumble.y = expected.Range(-180.0f, 180.0f);
    tumble.z = expected.Range(-180.0f, 180.0f);
    const glm::vec3 want = SpreadDirection(angles[i]) * distance;
    EXPECT_NEAR(glm::distance(ends[i], want), 0.0f, 1e-3f) << "part " << i;
    // A quaternion and its negative are the same rotation, so a dot product of either 1 or -1
    // counts as a match.
    const float dot =
        glm::dot(s.Parts[i]->GetTransform().LocalRotation(), engine::EulerToQuat(tumble));
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-4f) << "part " << i;
  }
}

}  // namespace
