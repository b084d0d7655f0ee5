#include "autopilot/Pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiSystem.h"

namespace Autopilot {

namespace {

using GameClient::EUnitType;

// Buttons that move the game on, the most urgent first: a pause popup opened by a stray touch,
// the tutorial, then the title's and the opening's start.
constexpr const char* kButtons[] = {"OnClickResume", "OnClickTutorialExit", "OnClickStart"};
constexpr const char* kCreditsButton = "OnClickMainMenu";
// The results wait for the player: the pilot watches the ending, then asks for the credits.
constexpr const char* kResultsCreditsButton = "OnClickCredits";
constexpr std::uint64_t kEndingWatched = 600;
// Steps to leave a screen alone after a tap, while the next one comes up.
constexpr std::uint64_t kAfterTap = 30;
// How long the credits show before the pilot closes the game (steps).
constexpr std::uint64_t kCreditsWatched = 60;
// Looking for buttons walks the interface; once in this many steps is as quick as a person.
constexpr std::uint64_t kButtonLookEvery = 6;

// The air that sends the pilot to the nearest canister, and below which a canister close to the
// way is taken in passing (the gauge reads 90 when full and loses 2 a second).
constexpr int kLowAir = 45;
constexpr int kTopUpAir = 75;
// Wandering has nowhere it must be: it goes for the nearest canister as soon as it may top up,
// so a rock in the way costs it time it has.
constexpr int kWanderLowAir = kTopUpAir;
constexpr float kPassingDetour = 3.0f;
constexpr float kPassingReach = 15.0f;
// For guessing how long a canister takes to reach: cruising speed and turning rate.
constexpr float kTypicalSpeed = 4.0f;
constexpr float kTypicalTurnRate = 1.2f;
// Canisters drift a little; one this close to the chosen one is still it (world units).
constexpr float kSameCanister = 0.5f;
// Seconds another canister must save before the pilot changes its mind.
constexpr float kSwitchGain = 2.0f;

// Pushing this slowly for this many steps means something solid is in the way.
constexpr float kBlockedSpeed = 0.3f;
constexpr int kBlockedSteps = 45;
constexpr float kBackOffDistance = 4.0f;
constexpr double kBackOffSeconds = 1.5;
constexpr double kGiveUpSeconds = 15.0;
// Getting no further than this in this long, with somewhere to go, is being stuck: caught in a
// pocket between rocks the detours lead from one side to the other and back.
constexpr float kStuckDistance = 3.0f;
constexpr double kStuckSeconds = 5.0;
// Then the pilot flies straight for a while, shouldering the rocks aside.
constexpr double kStraightSeconds = 3.0;

// Clearances: the astronaut's own size plus what each obstacle looks like.
constexpr float kRockClearance = 2.6f;
constexpr float kCrewClearance = 3.0f;
constexpr float kCommandClearance = 2.6f;

constexpr float kWanderLeg = 80.0f;
constexpr float kWanderArrived = 6.0f;
constexpr double kWanderLegSeconds = 40.0;

float Heading(glm::vec2 heading) {
  return std::atan2(heading.y, heading.x);
}

float WrappedAngle(float angle) {
  constexpr float kPi = 3.14159265f;
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle < -kPi) angle += 2.0f * kPi;
  return angle;
}

glm::vec2 Rotated(glm::vec2 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

void Pilot::RunPhase(engine::FramePhase phase, engine::Runtime& runtime) {
  if (phase != engine::FramePhase::Render) return;
  // A frame too short for a step shows nothing new.
  if (runtime.Time().StepsThisFrame == 0) return;
  if (_hands.FinishTap()) return;
  if (HandleButtons(runtime)) {
    _last.reset();
    _progressFrom.reset();
    return;
  }
  const FieldView view = LookAtField(runtime.GetScene());
  if (!view.PlayScreen || !view.AstronautInSight) {
    _hands.Steer(Stick::None, runtime.Screen());
    _last.reset();
    _progressFrom.reset();
    return;
  }
  Fly(view, runtime);
}

bool Pilot::HandleButtons(engine::Runtime& runtime) {
  // Counted in the game's steps, so the pilot waits as long at any frame rate.
  const std::uint64_t step = runtime.Time().Step;
  if (step < _quietUntilStep) return true;
  const std::uint64_t lastFrameStep = step - runtime.Time().StepsThisFrame;
  const bool lookDue = step / kButtonLookEvery != lastFrameStep / kButtonLookEvery;
  if (!lookDue && _creditsSeenStep == 0) return false;
  const engine::UiSystem* ui = runtime.Find<engine::UiSystem>();
  if (!ui) return false;
  // One layout for every question: nothing runs between them.
  const std::vector<engine::UiElement>& layout = ui->LayOut();
  for (const char* handler : kButtons) {
    if (const std::optional<glm::vec2> centre = engine::ButtonCentre(layout, handler)) {
      _hands.Tap(*centre);
      _quietUntilStep = step + kAfterTap;
      return true;
    }
  }
  if (const auto results = engine::ButtonCentre(layout, kResultsCreditsButton)) {
    if (_resultsSeenStep == 0) _resultsSeenStep = step;
    if (step - _resultsSeenStep < kEndingWatched) return true;
    _hands.Tap(*results);
    _quietUntilStep = step + kAfterTap;
    _resultsSeenStep = 0;
    return true;
  }
  _resultsSeenStep = 0;
  const std::optional<glm::vec2> credits = engine::ButtonCentre(layout, kCreditsButton);
  if (!credits) {
    _creditsSeenStep = 0;
    return false;
  }
  if (_creditsSeenStep == 0) _creditsSeenStep = step;
  if (step - _creditsSeenStep < kCreditsWatched) return true;
  if (_mode == Mode::Rescue) {
    runtime.RequestQuit();
  } else {
    // Wandering runs on: back to the title and round again.
    _hands.Tap(*credits);
    _quietUntilStep = step + kAfterTap;
    _crew = CrewWatch();
  }
  return true;
}

void Pilot::Fly(const FieldView& view, engine::Runtime& runtime) {
  const Motion motion = Observe(view, runtime.Time().FrameSeconds());
  _crew.Update(view);
  const double now = runtime.Time().Time;
  if (_mode == Mode::Wander && (!_wanderPoint || now - _wanderSince > kWanderLegSeconds ||
                                glm::length(*_wanderPoint - view.Astronaut) < kWanderArrived)) {
    _wanderPoint = WanderPoint(view);
    _wanderSince = now;
  }
  std::optional<glm::vec2> target = Objective(view);
  const std::optional<glm::vec2> canister = CanisterFirst(view, motion, target, now);
  if (canister) target = canister;
  if (!target) {
    _hands.Steer(Stick::None, runtime.Screen());
    return;
  }
  if (_mode == Mode::Wander) WatchForNoProgress(motion, canister, now);
  glm::vec2 aim =
      now < _straightUntil ? *target : DetourAround(view.Astronaut, *target, ObstaclesIn(view));
  if (now < _backOffUntil) aim = _backOffPoint;
  const Stick stick = SteerToward(motion, aim);
  WatchForBlocking(stick, motion, canister, now, runtime.Time().StepsThisFrame);
  _hands.Steer(stick, runtime.Screen());
}

void Pilot::WatchForBlocking(Stick stick, const Motion& motion, std::optional<glm::vec2> canister,
                             double now, int steps) {
  const bool pushingInVain =
      stick == Stick::Forward && glm::length(motion.Velocity) < kBlockedSpeed;
  _blockedSteps = pushingInVain ? _blockedSteps + steps : 0;
  if (_blockedSteps < kBlockedSteps) return;
  // Pushing and not moving: a rock is in the way. Back off sideways for a moment, and leave a
  // canister that sits behind the rock for another one.
  _blockedSteps = 0;
  if (canister) _givenUp.push_back({*canister, now + kGiveUpSeconds});
  const glm::vec2 side{motion.Heading.y, -motion.Heading.x};
  _backOffPoint = motion.Position + (side - motion.Heading) * kBackOffDistance;
  _backOffUntil = now + kBackOffSeconds;
}

void Pilot::WatchForNoProgress(const Motion& motion, std::optional<glm::vec2> canister,
                               double now) {
  if (!_progressFrom || glm::length(motion.Position - _progressFrom->Position) > kStuckDistance) {
    _progressFrom = Checkpoint{motion.Position, now};
    return;
  }
  if (now - _progressFrom->Since < kStuckSeconds) return;
  _progressFrom = Checkpoint{motion.Position, now};
  if (canister) _givenUp.push_back({*canister, now + kGiveUpSeconds});
  _wanderPoint.reset();
  _straightUntil = now + kStraightSeconds;
}

Motion Pilot::Observe(const FieldView& view, float delta) {
  Motion motion;
  motion.Position = view.Astronaut;
  motion.Heading = view.Heading;
  if (_last && delta > 0.0f) {
    motion.Velocity = (view.Astronaut - _last->Position) / delta;
    motion.Spin = WrappedAngle(Heading(view.Heading) - Heading(_last->Heading)) / delta;
  }
  _last = motion;
  return motion;
}

std::optional<glm::vec2> Pilot::Objective(const FieldView& view) {
  if (_mode == Mode::Wander) return _wanderPoint;
  if (_crew.AnyInTow() && view.Command) return view.Command;
  std::optional<glm::vec2> nearest;
  float nearestDistance = std::numeric_limits<float>::max();
  for (const CrewSighting& crew : view.Crew) {
    if (_crew.Reached(crew.Type)) continue;
    const float distance = glm::length(crew.Position - view.Astronaut);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = crew.Position;
    }
  }
  return nearest;
}

std::optional<glm::vec2> Pilot::CanisterFirst(const FieldView& view, const Motion& motion,
                                              std::optional<glm::vec2> objective, double now) {
  const int air = view.Air.value_or(90);
  std::erase_if(_givenUp, [now](const GivenUp& entry) { return entry.Until < now; });
  std::vector<glm::vec2> usable = CanistersClearOfCrew(view);
  std::erase_if(usable, [this](glm::vec2 canister) {
    return std::any_of(_givenUp.begin(), _givenUp.end(), [&](const GivenUp& entry) {
      return glm::length(entry.Position - canister) < kSameCanister;
    });
  });
  if (air >= kTopUpAir || usable.empty()) {
    _chosenCanister.reset();
    return std::nullopt;
  }
  const int lowAir = _mode == Mode::Wander ? kWanderLowAir : kLowAir;
  if (air < lowAir || !objective) {
    _chosenCanister = QuickestCanister(usable, motion);
    return _chosenCanister;
  }
  for (const glm::vec2& canister : usable) {
    const float direct = glm::length(*objective - view.Astronaut);
    const float through =
        glm::length(canister - view.Astronaut) + glm::length(*objective - canister);
    if (glm::length(canister - view.Astronaut) < kPassingReach && through - direct < kPassingDetour)
      return canister;
  }
  return std::nullopt;
}

glm::vec2 Pilot::QuickestCanister(const std::vector<glm::vec2>& canisters,
                                  const Motion& motion) const {
  auto timeTo = [&](glm::vec2 canister) {
    const glm::vec2 way = canister - motion.Position;
    const float turn = std::fabs(WrappedAngle(Heading(way) - Heading(motion.Heading)));
    return glm::length(way) / kTypicalSpeed + turn / kTypicalTurnRate;
  };
  const glm::vec2 quickest =
      *std::min_element(canisters.begin(), canisters.end(),
                        [&](glm::vec2 a, glm::vec2 b) { return timeTo(a) < timeTo(b); });
  // Keep to the canister already chosen unless another is clearly quicker: the times change as
  // the astronaut turns, and switching back and forth would leave it turning on the spot.
  if (_chosenCanister) {
    for (const glm::vec2& canister : canisters) {
      if (glm::length(canister - *_chosenCanister) < kSameCanister &&
          timeTo(canister) < timeTo(quickest) + kSwitchGain)
        return canister;
    }
  }
  return quickest;
}

std::vector<glm::vec2> Pilot::CanistersClearOfCrew(const FieldView& view) const {
  std::vector<glm::vec2> clear;
  for (const glm::vec2& canister : view.Canisters) {
    const bool besideCrew = std::any_of(view.Crew.begin(), view.Crew.end(), [&](const auto& crew) {
      return AvoidsCrew(crew.Type) && glm::length(crew.Position - canister) < kCrewClearance;
    });
    if (!besideCrew) clear.push_back(canister);
  }
  return clear;
}

bool Pilot::AvoidsCrew(GameClient::EUnitType type) const {
  // A delivered crew member needs no more visits; wandering, nobody is to be taken along at all.
  return _mode == Mode::Wander || (_crew.Reached(type) && !_crew.InTow(type));
}

glm::vec2 Pilot::WanderPoint(const FieldView& view) {
  std::uniform_real_distribution<float> turn(-1.7f, 1.7f);
  return view.Astronaut + Rotated(view.Heading, turn(_wanderRandom)) * kWanderLeg;
}

std::vector<Obstacle> Pilot::ObstaclesIn(const FieldView& view) const {
  std::vector<Obstacle> obstacles;
  obstacles.reserve(view.Rocks.size() + view.Crew.size() + 1);
  for (const glm::vec2& rock : view.Rocks) obstacles.push_back({rock, kRockClearance});
  for (const CrewSighting& crew : view.Crew) {
    if (AvoidsCrew(crew.Type)) obstacles.push_back({crew.Position, kCrewClearance});
  }
  if (_mode == Mode::Wander && view.Command)
    obstacles.push_back({*view.Command, kCommandClearance});
  return obstacles;
}

void InstallAutopilot(engine::Runtime& runtime, Mode mode) {
  engine::InputPump* pump = runtime.Find<engine::InputPump>();
  if (!pump) return;
  runtime.AddSubsystem<Pilot>({engine::FramePhase::Render}, *pump, mode);
}

}  // namespace Autopilot
