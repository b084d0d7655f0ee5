#include "autopilot/Novice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/InputPump.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/UiSystem.h"

namespace Autopilot {

namespace {

// The buttons that move the game on, the most urgent first; the credits' own button is the way
// out of the game.
constexpr const char* kButtons[] = {"OnClickResume", "OnClickTutorialExit", "OnClickStart"};
constexpr const char* kCreditsButton = "OnClickMainMenu";
constexpr double kCreditsWatched = 1.0;
// The results wait: the ending is watched, then the credits are asked for.
constexpr const char* kResultsCreditsButton = "OnClickCredits";
constexpr double kEndingWatched = 10.0;

// The gauge reads 90 when full: under half, a canister in view is worth the detour.
constexpr int kHalfAir = 45;
// Lined up this well, push; off by less than this, nudge the turn with a short touch.
constexpr float kPushCone = 0.35f;   // 20 degrees
constexpr float kNudgeCone = 0.87f;  // 50 degrees
// Room kept around a rock in view, as a share of its drawn size.
constexpr float kRockRoom = 1.8f;
// An arrow this near the view's edge (canvas units) sits on it.
constexpr float kOnEdge = 0.5f;

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

float SignedAngle(glm::vec2 from, glm::vec2 to) {
  return std::atan2(Cross(from, to), glm::dot(from, to));
}

bool Towing(const ScreenView& view) {
  const auto unpointed = std::count_if(view.Crew.begin(), view.Crew.end(),
                                       [](const SeenCrew& crew) { return !crew.Arrow; });
  return unpointed > view.Home.value_or(0);
}

// Where an arrow sends the novice. One on the screen's edge says which way from the middle to go
// (where it sits is only near that way: arrows that meet are spread along the edge), so the
// novice goes for the edge's point that way; one inside points at what lies just ahead of it.
glm::vec2 ArrowGoal(const ScreenView& view, const SeenArrow& arrow) {
  const glm::vec2 half = view.HalfSize;
  const bool onEdge = std::fabs(std::fabs(arrow.Position.x) - half.x) < kOnEdge ||
                      std::fabs(std::fabs(arrow.Position.y) - half.y) < kOnEdge;
  if (!onEdge) return arrow.Position;
  const glm::vec2 way = arrow.Pointing;
  float reach = std::numeric_limits<float>::max();
  if (std::fabs(way.x) > 1e-6f) reach = std::min(reach, half.x / std::fabs(way.x));
  if (std::fabs(way.y) > 1e-6f) reach = std::min(reach, half.y / std::fabs(way.y));
  return way * reach;
}

std::optional<glm::vec2> NearestCanister(const ScreenView& view) {
  std::optional<glm::vec2> nearest;
  float best = std::numeric_limits<float>::max();
  for (const SeenThing& canister : view.Canisters) {
    const float distance = glm::length(canister.Position - view.Astronaut);
    if (distance < best) best = distance, nearest = canister.Position;
  }
  return nearest;
}

std::optional<glm::vec2> NearestCrew(const ScreenView& view) {
  std::optional<glm::vec2> nearest;
  int best = std::numeric_limits<int>::max();
  for (const SeenCrew& crew : view.Crew) {
    if (!crew.Arrow) continue;
    const int distance = crew.Arrow->Distance.value_or(std::numeric_limits<int>::max() - 1);
    if (distance < best)
      best = distance, nearest = crew.OnScreen.value_or(ArrowGoal(view, *crew.Arrow));
  }
  return nearest;
}

std::vector<Obstacle> RocksInView(const ScreenView& view) {
  std::vector<Obstacle> rocks;
  for (const SeenThing& rock : view.Rocks)
    rocks.push_back({rock.Position, rock.Radius * kRockRoom});
  return rocks;
}

}  // namespace

std::optional<glm::vec2> NoviceGoal(const ScreenView& view) {
  if (!view.PlayScreen) return std::nullopt;
  if (view.Air.value_or(90) < kHalfAir) {
    if (const auto canister = NearestCanister(view)) return canister;
  }
  if (Towing(view)) {
    if (view.Ship) return ArrowGoal(view, *view.Ship);
    return std::nullopt;
  }
  return NearestCrew(view);
}

NoviceChoice NoviceSteer(const ScreenView& view, float readingError) {
  const std::optional<glm::vec2> goal = NoviceGoal(view);
  if (!goal) return {};
  const glm::vec2 aim = DetourAround(view.Astronaut, *goal, RocksInView(view));
  if (glm::length(aim - view.Astronaut) < 1e-3f) return {};
  const float error = SignedAngle(view.Heading, aim - view.Astronaut) + readingError;
  if (std::fabs(error) < kPushCone) return {Stick::Forward, false};
  const Stick turn = error > 0.0f ? Stick::Left : Stick::Right;
  return {turn, std::fabs(error) < kNudgeCone};
}

Novice::Novice(engine::InputPump& pump, std::uint64_t runSeed)
    : _hands(pump),
      // Its own stream, so the game's draws are the same with or without the novice.
      _reading(static_cast<std::uint32_t>(runSeed ^ (runSeed >> 32) ^ 0x9e3779b9u)) {}

void Novice::RunPhase(engine::FramePhase phase, engine::Runtime& runtime) {
  if (phase != engine::FramePhase::Render) return;
  const double now = runtime.Time().Time;
  if (now + 1e-9 >= _nextLook) {
    Look(runtime, now);
    _nextLook = now + kLookEvery;
  }
  while (!_plans.empty() && _plans.front().At <= now + 1e-9) {
    const Plan plan = _plans.front();
    _plans.pop_front();
    Carry(plan, runtime, now);
  }
  if (_tapSince && now - *_tapSince + 1e-9 >= kShortestTouch) {
    _hands.FinishTap();
    _tapSince.reset();
  }
  HoldThumbs(runtime, now);
}

void Novice::Look(engine::Runtime& runtime, double now) {
  Plan plan;
  plan.At = now + kReaction;
  if (!LookForButtons(runtime, plan)) {
    std::uniform_real_distribution<float> misreading(-kMisreading, kMisreading);
    const float error = misreading(_reading);
    plan.Choice = NoviceSteer(LookAtScreen(runtime), error);
  }
  _plans.push_back(plan);
}

bool Novice::LookForButtons(engine::Runtime& runtime, Plan& plan) {
  const engine::UiSystem* ui = runtime.Find<engine::UiSystem>();
  if (!ui) return false;
  const std::vector<engine::UiElement>& layout = ui->LayOut();
  for (const char* handler : kButtons) {
    if (engine::ButtonCentre(layout, handler)) {
      plan.Button = handler;
      return true;
    }
  }
  const double now = runtime.Time().Time;
  if (engine::ButtonCentre(layout, kResultsCreditsButton)) {
    if (!_resultsSince) _resultsSince = now;
    if (now - *_resultsSince >= kEndingWatched) plan.Button = kResultsCreditsButton;
    return true;
  }
  _resultsSince.reset();
  if (!engine::ButtonCentre(layout, kCreditsButton)) {
    _creditsSince.reset();
    return false;
  }
  if (!_creditsSince) _creditsSince = now;
  plan.Quit = now - *_creditsSince >= kCreditsWatched;
  return true;
}

void Novice::Carry(const Plan& plan, engine::Runtime& runtime, double now) {
  if (plan.Quit) {
    runtime.RequestQuit();
    return;
  }
  if (plan.Button) {
    _doing = {};
    // One finger at a time: the thumbs come off the screen for a tap.
    if (_tapSince || _leftDown || _rightDown) return;
    const engine::UiSystem* ui = runtime.Find<engine::UiSystem>();
    const auto centre = ui ? engine::ButtonCentre(ui->LayOut(), plan.Button) : std::nullopt;
    if (!centre) return;
    _hands.Tap(*centre);
    _tapSince = now;
    return;
  }
  _doing = plan.Choice;
  _doingSince = now;
}

void Novice::HoldThumbs(engine::Runtime& runtime, double now) {
  if (_tapSince) return;
  Stick stick = _doing.Held;
  if (_doing.Tap && now - _doingSince + 1e-9 >= kShortestTouch) stick = Stick::None;
  bool left = stick == Stick::Left || stick == Stick::Forward;
  bool right = stick == Stick::Right || stick == Stick::Forward;
  // A thumb that went down stays down for the shortest touch.
  if (_leftDown && !left && now - _leftSince + 1e-9 < kShortestTouch) left = true;
  if (_rightDown && !right && now - _rightSince + 1e-9 < kShortestTouch) right = true;
  if (left && !_leftDown) _leftSince = now;
  if (right && !_rightDown) _rightSince = now;
  _leftDown = left;
  _rightDown = right;
  const Stick held = left && right ? Stick::Forward
                     : left        ? Stick::Left
                     : right       ? Stick::Right
                                   : Stick::None;
  _hands.Steer(held, runtime.Screen());
}

void InstallNovicePilot(engine::Runtime& runtime, std::uint64_t runSeed) {
  engine::InputPump* pump = runtime.Find<engine::InputPump>();
  if (!pump) return;
  runtime.AddSubsystem<Novice>({engine::FramePhase::Render}, *pump, runSeed);
}

}  // namespace Autopilot
