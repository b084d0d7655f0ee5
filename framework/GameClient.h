#pragma once
// The entry component of the first scene: loads the data files, enters the title state, drives
// the current state and the camera rig every frame, and carries every state switch.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/AbstractGameState.h"
#include "framework/DailyRun.h"
#include "framework/RunSummary.h"
#include "framework/SceneName.h"

namespace GameClient {

class GameClient : public engine::Component {
 public:
  // The one client, set when it is created; nullptr when there is none (or it is gone).
  static GameClient* Instance();

  // Starts `routine` on the client, so it outlives the state objects.
  static engine::RoutineHandle RequestStartCoroutine(engine::Routine routine);
  // The one entry point for state switches.
  static void RequestTransitToNextScene(SceneName nextName);
  // The state of that name ("Intro" ... "Credit"), or nothing for any other text.
  static std::optional<SceneName> StateNamed(std::string_view name);
  // Those names, in the order play meets them: "Intro, Display, ..., Credit".
  static std::string StateNames();

  // Creates the next state's object and starts the transit. While a transit is under way (until
  // its new state is current) a further request is refused and logged: the first one wins.
  void TransitToNextScene(SceneName nextName);

  void OnCreate() override;
  void OnFirstRun() override;
  void OnFrame(float delta) override;

  const std::shared_ptr<GameState::AbstractGameState>& CurrentState() const { return _current; }
  bool TransitUnderWay() const { return _transitTarget.has_value(); }

  // The state entered at start-up; set before the first frame to start elsewhere than the title.
  SceneName StartState = SceneName::Intro;
  // The figures of the game that ended last, for its result screen; empty before the first.
  std::optional<RunSummary> LastRun;
  // RETRY was tapped: the next play goes straight in, without its teaching.
  bool Retrying = false;
  // The day whose daily run is being played (DAILY on the title); nothing in a plain game. RETRY
  // keeps it, START clears it.
  std::optional<CalendarDate> Daily;
  // The date the game takes for today instead of the clock's: the program fixes it at its start
  // (--date, or the clock's then), so a record and its replay play the same day.
  std::optional<CalendarDate> FixedToday;
  // Today in UTC, unless fixed.
  CalendarDate Today() const { return FixedToday.value_or(TodayUtc()); }
  // No ghost this run, whatever the setting (--no-ghost).
  bool GhostOff = false;

 private:
  friend class GameState::AbstractGameState;
  // The instance, or MissingReferenceError when there is none.
  static GameClient& Client();
  void MakeCurrent(GameState::AbstractGameState& state);
  void TraceTransit(SceneName nextName, bool accepted, const char* reason);

  // A keep-alive handle: the state is ticked during its own exit, after its destruction.
  std::shared_ptr<GameState::AbstractGameState> _current;
  std::optional<SceneName> _transitTarget;
};

}  // namespace GameClient
