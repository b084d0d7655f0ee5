#pragma once
// The built-in pilot: plays from the title as a person would, through the same touches. It taps
// the buttons that move the game on (start, skip the opening, close the tutorial), then flies: to
// a canister when the air runs low, to the nearest crew member not yet reached, and home to the
// command module with one in tow, around rocks in the way; it watches the ending, asks the results
// for the credits, and when the credits roll it closes the game. Wandering, it never goes for the crew and flies from one far point to the next instead,
// so new rocks and canisters keep coming for as long as the run lasts.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "autopilot/CrewWatch.h"
#include "autopilot/FieldView.h"
#include "autopilot/Hands.h"
#include "autopilot/Steering.h"
#include "engine/core/Subsystem.h"

namespace engine {
class InputPump;
class UiSystem;
}  // namespace engine

namespace Autopilot {

enum class Mode { Rescue, Wander };

class Pilot : public engine::Subsystem {
 public:
  Pilot(engine::InputPump& pump, Mode mode) : _hands(pump), _mode(mode) {}

  // Runs after the frame has been drawn: it looks at the finished frame, and its touches reach
  // the game in the next frame's input, as a person's would.
  void RunPhase(engine::FramePhase phase, engine::Runtime& runtime) override;

 private:
  // True while a button is being tapped or the screen it led to is still coming up.
  bool HandleButtons(engine::Runtime& runtime);
  void Fly(const FieldView& view, engine::Runtime& runtime);
  Motion Observe(const FieldView& view, float delta);
  std::optional<glm::vec2> Objective(const FieldView& view);
  std::optional<glm::vec2> CanisterFirst(const FieldView& view, const Motion& motion,
                                         std::optional<glm::vec2> objective, double now);
  void WatchForBlocking(Stick stick, const Motion& motion, std::optional<glm::vec2> canister,
                        double now, int steps);
  void WatchForNoProgress(const Motion& motion, std::optional<glm::vec2> canister, double now);
  glm::vec2 QuickestCanister(const std::vector<glm::vec2>& canisters, const Motion& motion) const;
  // Canisters not so close to a crew member to keep clear of that taking one would touch it.
  std::vector<glm::vec2> CanistersClearOfCrew(const FieldView& view) const;
  bool AvoidsCrew(GameClient::EUnitType type) const;
  glm::vec2 WanderPoint(const FieldView& view);
  std::vector<Obstacle> ObstaclesIn(const FieldView& view) const;

  Hands _hands;
  Mode _mode;
  CrewWatch _crew;
  std::optional<Motion> _last;
  struct GivenUp {
    glm::vec2 Position;
    double Until;
  };

  std::optional<glm::vec2> _chosenCanister;
  std::vector<GivenUp> _givenUp;
  int _blockedSteps = 0;
  glm::vec2 _backOffPoint{0.0f};
  double _backOffUntil = 0.0;
  struct Checkpoint {
    glm::vec2 Position;
    double Since;
  };
  // Where the astronaut was when it last got anywhere.
  std::optional<Checkpoint> _progressFrom;
  double _straightUntil = 0.0;
  std::optional<glm::vec2> _wanderPoint;
  double _wanderSince = 0.0;
  std::minstd_rand _wanderRandom{20240601u};
  std::uint64_t _quietUntilStep = 0;
  std::uint64_t _creditsSeenStep = 0;
  std::uint64_t _resultsSeenStep = 0;
};

// Installs the pilot after the input pump and the interface it relies on.
void InstallAutopilot(engine::Runtime& runtime, Mode mode);

}  // namespace Autopilot
