#pragma once
// A first-time player on a phone, for measuring whether people can win. Its limits:
//   - it knows only what the screen shows (ScreenView): the edge arrows and the numbers on their
//     labels, the astronaut's heading as drawn, the crew, canisters and rocks inside the view, the
//     air gauge, the rescue count and the buttons; never a position the screen does not show;
//   - it looks four times a second, and what it decides on a look starts 0.3 s later;
//   - every touch it makes is held at least 0.15 s; touches only, no keys, no nudge;
//   - its reading of a direction is off by up to 10 degrees either way, anew on every look, from
//     a generator of its own seeded from the run's seed (the game's own stream is untouched).
// Its play is plain: close the panel, head for the nearest crew member's arrow, push when
// roughly lined up, take a canister on screen when the air is under half, take the member in
// tow to the Ship arrow; it watches the ending, asks the results for the credits, and when the
// credits roll it closes the game.

#include <cstdint>
#include <deque>
#include <optional>
#include <random>

#include <glm/vec2.hpp>

#include "autopilot/Hands.h"
#include "autopilot/ScreenView.h"
#include "autopilot/Steering.h"
#include "engine/core/Subsystem.h"

namespace Autopilot {

// What one look decides for the thumbs: a stick held until the next decision, or held for a
// short tap and then let go.
struct NoviceChoice {
  Stick Held = Stick::None;
  bool Tap = false;
};

// Where the novice wants to go on this screen, if anywhere.
std::optional<glm::vec2> NoviceGoal(const ScreenView& view);
// The thumbs for `view`, with the direction to the goal misread by `readingError` radians.
NoviceChoice NoviceSteer(const ScreenView& view, float readingError);

class Novice : public engine::Subsystem {
 public:
  static constexpr double kLookEvery = 0.25;
  static constexpr double kReaction = 0.3;
  static constexpr double kShortestTouch = 0.15;
  static constexpr float kMisreading = 0.1745f;  // 10 degrees

  Novice(engine::InputPump& pump, std::uint64_t runSeed);

  // Runs after the frame has been drawn, like a person looking at the finished frame.
  void RunPhase(engine::FramePhase phase, engine::Runtime& runtime) override;

 private:
  struct Plan {
    double At = 0.0;
    NoviceChoice Choice;
    // The handler of the button to tap: still there when the tap comes, it is tapped.
    const char* Button = nullptr;
    bool Quit = false;
  };

  void Look(engine::Runtime& runtime, double now);
  // A button the novice would press on this screen, or the credits to leave by.
  bool LookForButtons(engine::Runtime& runtime, Plan& plan);
  void Carry(const Plan& plan, engine::Runtime& runtime, double now);
  void HoldThumbs(engine::Runtime& runtime, double now);

  Hands _hands;
  std::mt19937 _reading;
  std::deque<Plan> _plans;
  double _nextLook = 0.0;
  NoviceChoice _doing;
  double _doingSince = 0.0;
  bool _leftDown = false;
  bool _rightDown = false;
  double _leftSince = 0.0;
  double _rightSince = 0.0;
  std::optional<double> _tapSince;
  std::optional<double> _creditsSince;
  std::optional<double> _resultsSince;
};

void InstallNovicePilot(engine::Runtime& runtime, std::uint64_t runSeed);

}  // namespace Autopilot
