/*
 * Builds the play field in OnEnter and advances it one frame per Tick until an arrival or
 * game-over event stores a summary and requests the matching result state. The astronaut is made
 * before the crew so that each member can be wired to it, and events are subscribed only once the
 * parts have entered. Touch bits from the display become a direction that Tick passes to the
 * astronaut, while global events play dialogue and place objects ahead. On a daily run the field
 * is seeded and the flight is recorded step by step. OnExit lets the parts leave before it clears
 * the scene and the subscriptions.
 */
#include "states/Ingame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlanarRotation.h"
#include "engine/platform/UserStorage.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/Callback.h"
#include "framework/CameraManager.h"
#include "framework/DataManager.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/GameClient.h"
#include "framework/PrefabPath.h"
#include "framework/SceneGenerator.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/CharacterDisperser.h"
#include "playfield/PlayerSettings.h"
#include "playfield/RockClearance.h"
#include "playfield/Vincent.h"
#include "screens/ButtonEvent.h"
#include "screens/Ingame.h"

namespace GameState {

namespace {

using ::GameClient::Callback;
using ::GameClient::DialogueData;
using ::GameClient::EventInfo;
using ::GameClient::EventManager;
using ::GameClient::PrefabPath;
using ::GameClient::SceneGenerator;
using ::GameClient::SceneName;
using Player::PlayerDirection;

constexpr const char* ARRIVE_CHECK_LOG = " Check All Player Arrive ! ";
constexpr int LEFT_BIT = static_cast<int>(Player::TouchInput::Left);
constexpr int RIGHT_BIT = static_cast<int>(Player::TouchInput::Right);
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Bits other than the two side bits are ignored. Both thumbs together steer to the front, so that
// case is tested before the single sides.
PlayerDirection DirectionOf(int bits) {
  const bool left = (bits & LEFT_BIT) != 0;
  const bool right = (bits & RIGHT_BIT) != 0;
  if (left && right) return PlayerDirection::Front;
  if (left) return PlayerDirection::Left;
  if (right) return PlayerDirection::Right;
  return PlayerDirection::None;
}

// Zero for a (near) zero vector, where the direction is undefined.
glm::vec3 SafeNormalize(const glm::vec3& v) {
  // The threshold keeps a tiny length from being divided by, which would give huge or non-finite
  // components.
  const float length = glm::length(v);
  return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

}  // namespace

// A missing filter, one without an image, an inactive one or one only partly faded gives false:
// the colour must equal opaque white exactly.
bool Ingame::EndedInWhiteOut(const ::GameClient::CameraManager& rig) {
  const engine::GameObject* filter = rig.Filter.Get();
  const engine::Image* image = filter ? filter->GetComponent<engine::Image>() : nullptr;
  return image && filter->ActiveSelf() && image->Color == WHITE;
}

engine::Routine Ingame::FadeFromWhite() {
  ::GameClient::CameraManager* rig = ::GameClient::CameraManager::Instance();
  engine::GameObject* filter = rig ? rig->Filter.Get() : nullptr;
  engine::Image* found = filter ? filter->GetComponent<engine::Image>() : nullptr;
  if (!found) co_return;
  // Kept as Refs because the routine sleeps between steps. The loop tests the image again after
  // each frame and stops if it has gone.
  const engine::Ref<engine::GameObject> shown = engine::RefTo(*filter);
  const engine::Ref<engine::Image> image = engine::RefTo(*found);
  filter->SetActive(true);
  for (int step = 0; step <= WHITE_FADE_STEPS && image; ++step) {
    const float t = static_cast<float>(step) / static_cast<float>(WHITE_FADE_STEPS);
    image->Color = glm::mix(WHITE, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), t);
    co_await engine::NextFrame{};
  }
  // Also reached when the image went away early, so the filter object is not left active over
  // play.
  if (shown) shown->SetActive(false);
}

Voidrift::UI::Ingame* Ingame::Display() const {
  return dynamic_cast<Voidrift::UI::Ingame*>(Ui.Get());
}

// Without a daily date this leaves _path empty, and that alone switches off the recording and the
// ghost later on. On a daily run it seeds the runtime's random generator.
void Ingame::SeedDailyField() {
  const ::GameClient::GameClient* client = ::GameClient::GameClient::Instance();
  if (!client || !client->Daily) return;
  // From the date alone: how long the title and the opening took must not change the field.
  const std::uint64_t seed = ::GameClient::DailySeed(*client->Daily);
  GetRuntime().GetRandom().Seed(seed);
  _path.emplace().Seed = seed;
  GetRuntime().GetLog().Write("daily run of " + ::GameClient::FormatCalendarDate(*client->Daily) +
                              ": seed " + std::to_string(seed));
}

engine::Routine Ingame::OnEnter() {
  // Registered here and not at creation: the previous state's exit must not clear this object.
  SceneGenerator::AddLevelObject(GetGameObject());
  // Has to come before anything is generated, so that random draws made while the field is built
  // already follow the seed.
  SeedDailyField();
  // Before anything is built: no frame of play shows the opening's white-out or its alarm.
  if (::GameClient::CameraManager* rig = ::GameClient::CameraManager::Instance()) {
    // Read before Reset, so the answer reflects how the previous state left the filter.
    const bool afterWhiteOut = EndedInWhiteOut(*rig);
    rig->Reset();
    // Started beside this routine and not awaited, so the field is built while the white fades.
    if (afterWhiteOut) StartRoutine(FadeFromWhite());
    // A retry comes straight from a result shot, which leaves the sky hidden and the view narrow.
    rig->RestoreDefaults();
  }
  SceneGenerator::GeneratePrefab(PrefabPath::UI_INGAME, Ui);
  if (Ui) {
    co_await EnterPart(*Ui, Ui->OnEnter());
    // Ui is tested again because the screen's entry may have taken several frames. Buttons and
    // touches reach this state only from here on.
    if (Ui) Ui->BtnDelegate += Callback<std::string>::Of(*this, &Ingame::OnClickEvent);
    if (Voidrift::UI::Ingame* display = Display())
      display->TouchDelegate += Callback<int>::Of(*this, &Ingame::TouchEvent);
  }

  engine::Ref<engine::GameObject> command;
  SceneGenerator::GeneratePrefab(PrefabPath::PREFAB_COMMAND, command);
  SceneGenerator::GeneratePrefab(PrefabPath::PLAYER_MAIN, _mainPlayer);
  if (_mainPlayer) {
    if (command) _mainPlayer->CommandTr = command->TransformRef();
    co_await EnterPart(*_mainPlayer, _mainPlayer->OnEnter());
  }
  // Needs the astronaut, whose position and look the ghost takes over, and the path seeded at the
  // start.
  CallGhost();

  engine::Ref<engine::GameObject> group;
  SceneGenerator::GeneratePrefab(PrefabPath::PREFAB_NPCGROUP, group);
  CharacterDisperser* disperser = group->GetComponent<CharacterDisperser>();
  if (!disperser)
    throw engine::TemplateError(PrefabPath::PREFAB_NPCGROUP +
                                ": the root object carries no CharacterDisperser");
  disperser->Disperse();
  TakeRefugee<Player::Alex>(*group, command);
  TakeRefugee<Player::Ann>(*group, command);
  TakeRefugee<Player::Vincent>(*group, command);
  // A copy: the list is shared with the display and must not change under the loop.
  const RefugeeList refugees = *_refugees;
  for (const engine::Ref<Player::AbstractRefugee>& refugee : refugees) {
    if (!refugee) continue;
    co_await EnterPart(*refugee, refugee->OnEnter());
  }

  SceneGenerator::GeneratePrefab(PrefabPath::AIR_FACTORY, _airFactory);
  if (_airFactory) {
    co_await EnterPart(*_airFactory, _airFactory->OnEnter());
  }
  SceneGenerator::GeneratePrefab(PrefabPath::METEORITE_FACTORY, _meteoriteFactory);
  if (_meteoriteFactory) {
    co_await EnterPart(*_meteoriteFactory, _meteoriteFactory->OnEnter());
  }

  // Comes after the parts' entries, so an event raised during those does not reach this state.
  SubscribeEvents();
  if (Player::MainPlayer* player = _mainPlayer.Get()) {
    if (_airFactory) player->Items = _airFactory->InstantiateList;
    if (_meteoriteFactory) player->Meteorites = _meteoriteFactory->InstantiateList;
  }
  if (Voidrift::UI::Ingame* display = Display()) {
    if (_mainPlayer) display->MainPlayerTr = _mainPlayer->GetGameObject().TransformRef();
    if (command) display->CommandTr = command->TransformRef();
    display->Refugees = _refugees;
    // Lets the display take in the links just set without any time passing. While the tutorial is
    // open Tick does not tick the display, so this must not wait for the first frame of play.
    display->Tick(0.0f);
    // The screen decided on entering whether it teaches (taught already, or straight from RETRY,
    // it does not); RETRY's flag is spent once that is read.
    if (::GameClient::GameClient* client = ::GameClient::GameClient::Instance())
      client->Retrying = false;
    // If the screen teaches, _isPlay stays false until the tutorial's exit button sets it.
    if (!display->Teaches()) _isPlay = true;
  }
  co_await engine::NextFrame{};
}

template <class Member>
void Ingame::TakeRefugee(engine::GameObject& group,
                         const engine::Ref<engine::GameObject>& command) {
  // Each call adds one member or throws, so the order of the calls in OnEnter is the order of the
  // list, and a template lacking a member stops the entry instead of starting a rescue that counts
  // fewer people.
  Member* member = group.GetComponentInChildren<Member>();
  if (!member)
    throw engine::TemplateError(PrefabPath::PREFAB_NPCGROUP + ": a crew member is missing");
  if (Player::MainPlayer* player = _mainPlayer.Get()) {
    member->MainPlayerTr = player->GetGameObject().TransformRef();
    member->Target = _mainPlayer;
  }
  if (command) member->Command = command->TransformRef();
  _refugees->push_back(engine::RefTo<Player::AbstractRefugee>(*member));
}

// Keep this list in step with the ClearEvent calls in OnExit: each callback is bound to this
// object and must not outlive it.
void Ingame::SubscribeEvents() {
  EventManager& events = EventManager::Instance();
  events.AddEvent(EventInfo::DIALOGUE_PLAY,
                  Callback<std::vector<DialogueData>>::Of(*this, &Ingame::EventPlayDialogue));
  events.AddEvent(EventInfo::DIALOGUE_DONE, Callback<>::Of(*this, &Ingame::EventDialogueDone));
  events.AddEvent(EventInfo::GENERATE_AIRPOTION,
                  Callback<int>::Of(*this, &Ingame::EventGenerateAirPotion));
  events.AddEvent(EventInfo::GENERATE_METEORITE,
                  Callback<int>::Of(*this, &Ingame::EventGenerateMeteorite));
  events.AddEvent(EventInfo::PLAYER_ARRIVE, Callback<>::Of(*this, &Ingame::EventPlayerArrive));
  events.AddEvent(EventInfo::PLAYER_GAMEOVER, Callback<>::Of(*this, &Ingame::EventGameOver));
}

// A pause stops everything here, steering included. Before play starts only the steering runs, so
// neither the step count nor the play time grows during a tutorial.
void Ingame::Tick(float delta) {
  if (_isPaused) return;
  if (!_isPlay) {
    // While it is taught, the astronaut answers the thumbs, but no air is lost and nothing else
    // moves on.
    if (_mainPlayer) _mainPlayer->Control(_userControl);
    return;
  }
  // Runs before the astronaut ticks, so step 0 holds the starting pose and the ghost is set to the
  // same step that is being recorded.
  FollowPath();
  if (Ui) Ui->Tick(delta);
  if (_mainPlayer) _mainPlayer->Tick(delta);
  // Read again: the tick may have raised game over.
  if (_mainPlayer) _mainPlayer->Control(_userControl);
  if (_airFactory) _airFactory->Tick(delta);
  if (_meteoriteFactory) _meteoriteFactory->Tick(delta);
  ReleaseFarObjects();
  const RefugeeList refugees = *_refugees;
  for (const engine::Ref<Player::AbstractRefugee>& refugee : refugees) {
    if (refugee) refugee->Tick(delta);
  }
  // Grows only in frames that were really played, so the time in the summary leaves out pauses and
  // tutorials.
  _timeStamp += delta;
}

// The ghost appears only on a run with a path, when neither the client nor the settings turn it
// off and a stored path for this seed can be read. Missing settings count as ghost on.
void Ingame::CallGhost() {
  const ::GameClient::GameClient* client = ::GameClient::GameClient::Instance();
  Player::MainPlayer* player = _mainPlayer.Get();
  if (!_path || !player || (client && client->GhostOff)) return;
  engine::Runtime& runtime = GetRuntime();
  const auto* settings = runtime.Find<::GameClient::PlayerSettings>();
  if (settings && !settings->Ghost()) return;
  std::optional<::GameClient::GhostPath> best = ::GameClient::ReadGhostPath(
      runtime.Find<engine::UserStorage>(), runtime.GetLog(), _path->Seed);
  if (!best) return;
  engine::GameObject& object = runtime.GetScene().CreateObject("Ghost");
  SceneGenerator::AddLevelObject(object);
  object.GetTransform().SetPosition(player->GetTransform().Position());
  Player::Ghost& ghost = object.AddComponent<Player::Ghost>();
  ghost.CopyLook(player->GetGameObject());
  ghost.SetPath(std::move(*best));
  // Posed at step 0 right away, since Tick does not move it until play begins.
  ghost.Follow(0);
  _ghost = engine::RefTo(ghost);
}

// Steps count played ticks, not seconds, and are the shared index of the recording and the ghost.
// The counter must rise exactly once per played tick, or the two drift apart.
void Ingame::FollowPath() {
  if (_path) {
    if (const Player::MainPlayer* player = _mainPlayer.Get()) {
      const engine::Transform& transform = player->GetTransform();
      _path->Record(_playSteps,
                    {glm::vec2(transform.Position()), engine::PlanarAngle(transform.Rotation())});
    }
  }
  if (_ghost) _ghost->Follow(_playSteps);
  ++_playSteps;
}

// The limit scales with the detect range: a range of 10 releases objects from 30 units on. Without
// an astronaut there is no centre to measure from and nothing is released.
void Ingame::ReleaseFarObjects() {
  Player::MainPlayer* player = _mainPlayer.Get();
  if (!player) return;
  const glm::vec3 centre = player->GetTransform().Position();
  const float far =
      FAR_BEHIND * static_cast<float>(::GameClient::DataManager::Instance().DetectRange);
  if (_airFactory) _airFactory->ReleaseFarFrom(centre, far);
  if (_meteoriteFactory) _meteoriteFactory->ReleaseFarFrom(centre, far);
}

engine::Routine Ingame::OnExit() {
  // Set before the first wait, so a pause or resume click during the exits can no longer change
  // the hold. _isPaused is left as it was, which keeps Tick stopped after a quit from the popup.
  _isLeaving = true;
  // Quitting from the pause popup: what comes next must run, while this play stays stopped.
  HoldWorld(false);
  // Each part finishes its exit before the next begins, and all of this precedes ClearScene, while
  // the objects still exist. The Refs are tested at their turn because an earlier wait may have
  // seen one destroyed.
  if (Ui) co_await ExitPart(*Ui, Ui->OnExit());
  if (_airFactory) co_await ExitPart(*_airFactory, _airFactory->OnExit());
  if (_meteoriteFactory) co_await ExitPart(*_meteoriteFactory, _meteoriteFactory->OnExit());
  const RefugeeList refugees = *_refugees;
  for (const engine::Ref<Player::AbstractRefugee>& refugee : refugees) {
    if (refugee) co_await ExitPart(*refugee, refugee->OnExit());
  }
  if (_mainPlayer) co_await ExitPart(*_mainPlayer, _mainPlayer->OnExit());
  SceneGenerator::ClearScene(false);
  EventManager& events = EventManager::Instance();
  events.ClearEvent(EventInfo::DIALOGUE_PLAY);
  events.ClearEvent(EventInfo::DIALOGUE_DONE);
  events.ClearEvent(EventInfo::GENERATE_AIRPOTION);
  events.ClearEvent(EventInfo::GENERATE_METEORITE);
  events.ClearEvent(EventInfo::PLAYER_ARRIVE);
  events.ClearEvent(EventInfo::PLAYER_GAMEOVER);
  // Ends in the frame that cleared the play field, so the next state is built in that same frame
  // and no frame shows the emptied scene.
}

// The direction stays in force until the next touch event, because Tick applies it again each
// frame.
void Ingame::TouchEvent(int bitResult) {
  _userControl = DirectionOf(bitResult);
}

void Ingame::SetPaused(bool paused) {
  _isPaused = paused;
  HoldWorld(paused);
}

// Physics and tweens are held together so that neither moves on without the other; a runtime
// lacking one of them simply skips it.
void Ingame::HoldWorld(bool held) {
  engine::Runtime& runtime = GetRuntime();
  if (auto* physics = runtime.Find<engine::PhysicsWorld>()) physics->SetHeld(held);
  if (auto* tweens = runtime.Find<engine::Tweens>()) tweens->SetHeld(held);
}

void Ingame::OnClickEvent(const std::string& type) {
  if (type == Voidrift::UI::ButtonEvent::INGAME_OPTION) {
    if (!_isLeaving) SetPaused(true);
    return;
  }
  if (type == Voidrift::UI::ButtonEvent::INGAME_RESUME) {
    if (!_isLeaving) SetPaused(false);
    return;
  }
  if (type == Voidrift::UI::ButtonEvent::INGAME_HOW_TO_PLAY) {
    // Sends Tick back to steering only, until INGAME_TUTORIAL_EXIT sets the flag again. Unlike a
    // pause, this does not hold physics or tweens.
    if (!_isLeaving) _isPlay = false;
    return;
  }
  if (type != Voidrift::UI::ButtonEvent::INGAME_TUTORIAL_EXIT) return;
  if (Voidrift::UI::Ingame* display = Display()) display->CloseTutorialPopup();
  _isPlay = true;
}

// A batch arriving while another is on screen waits its turn: if B comes during A, B starts from
// A's "done" event. Without a display the batch is dropped.
void Ingame::EventPlayDialogue(const std::vector<DialogueData>& data) {
  Voidrift::UI::Ingame* display = Display();
  if (!display) return;
  if (display->IsPlayDialogue) {
    _dialogues.push_back(data);
    return;
  }
  display->PlayDialogue(data);
}

void Ingame::EventDialogueDone() {
  Voidrift::UI::Ingame* display = Display();
  // With nothing waiting the "done" event ends the chain, and the next batch plays directly from
  // EventPlayDialogue.
  if (!display || _dialogues.empty()) return;
  // Out of the queue before it plays: an empty batch ends at once and raises the next "done"
  // inside this call, which must find the following batch, not this one again.
  std::vector<DialogueData> next = std::move(_dialogues.front());
  _dialogues.erase(_dialogues.begin());
  display->PlayDialogue(std::move(next));
}

void Ingame::EventGenerateAirPotion(int cnt) {
  if (!_airFactory) return;
  PlaceAhead(*_airFactory, cnt);
  KeepCanistersClear();
}

void Ingame::EventGenerateMeteorite(int cnt) {
  if (!_meteoriteFactory) return;
  PlaceAhead(*_meteoriteFactory, cnt);
  KeepCanistersClear();
}

// Called after either kind is placed, since a new canister can land in an old rock and a new rock
// on an old canister. Both lists are therefore passed whole, not just the new objects.
void Ingame::KeepCanistersClear() {
  if (_airFactory && _meteoriteFactory)
    Factory::KeepCanistersClearOfRocks(*_airFactory->InstantiateList,
                                       *_meteoriteFactory->InstantiateList);
}

void Ingame::PlaceAhead(Factory::IFactory& factory, int cnt) {
  Player::MainPlayer* player = _mainPlayer.Get();
  if (!player) return;
  const engine::Transform& transform = player->GetTransform();
  const glm::vec3 origin = transform.Position();
  // On a daily run this generator is the seeded one, so adding, removing or reordering draws here
  // changes the field that a date gives.
  engine::Random& random = GetRuntime().GetRandom();
  // Drawn once per call, so all objects of a batch lie on one line from the astronaut. A turn of
  // 0.5 leans that line about 27 degrees to the right.
  const float turn = random.Range(-1.0f, 1.0f);
  // Ahead, turned by atan(turn): at most 45 degrees either way.
  const glm::vec3 direction = SafeNormalize(transform.Up() + turn * transform.Right());
  const ::GameClient::DataManager& data = ::GameClient::DataManager::Instance();
  for (int i = 0; i < cnt; ++i) {
    // Drawn anew for each object. The direction has unit length, so this is the true distance;
    // unnormalised, a turn of 1 would put a distance of 10 about 14 away.
    const int distance = random.Range(data.GenerateMinRange, data.GenerateMaxRange);
    factory.Generate(origin + static_cast<float>(distance) * direction);
  }
}

void Ingame::EventPlayerArrive() {
  GetRuntime().GetLog().Write(ARRIVE_CHECK_LOG);
  bool allArrived = true;
  // A member whose object has gone counts as not arrived, so it blocks the rescue instead of
  // passing for saved.
  for (const engine::Ref<Player::AbstractRefugee>& refugee : *_refugees) {
    if (!refugee || refugee->GetUnitState() != Player::EUnitState::Arrive) allArrived = false;
  }
  if (!allArrived) return;
  // Taken before the switch is requested, while the astronaut and crew can still be read.
  KeepSummary();
  ::GameClient::GameClient::RequestTransitToNextScene(SceneName::AffirmationResult);
}

void Ingame::EventGameOver() {
  KeepSummary();
  ::GameClient::GameClient::RequestTransitToNextScene(SceneName::DenialResult);
}

// If the astronaut is gone or its gauge is not finite, AirLeft keeps its default, as converting
// such a value to int would be undefined. Otherwise the gauge is clamped to 0 to 1000 and cut, so
// 57.9 becomes 57.
void Ingame::KeepSummary() const {
  ::GameClient::GameClient* client = ::GameClient::GameClient::Instance();
  if (!client) return;
  ::GameClient::RunSummary summary;
  summary.Seconds = _timeStamp;
  // Truncated like the gauge's number, so the result says what the player last read.
  if (const Player::MainPlayer* player = _mainPlayer.Get();
      player && std::isfinite(player->AirGauge))
    summary.AirLeft = static_cast<int>(std::clamp(player->AirGauge, 0.0f, 1000.0f));
  summary.Crew = static_cast<int>(_refugees->size());
  summary.Assisted = _mainPlayer && _mainPlayer->Nudged;
  summary.Daily = client->Daily;
  if (_path) {
    // A copy of its own, so the finished run outlives this state and steps recorded before the
    // exit ends do not alter it.
    auto path = std::make_shared<::GameClient::GhostPath>(*_path);
    path->Seconds = _timeStamp;
    summary.Path = std::move(path);
  }
  // After a game over this can be anything below the crew's size: two home and one in tow gives 2.
  for (const engine::Ref<Player::AbstractRefugee>& refugee : *_refugees) {
    if (refugee && refugee->GetUnitState() == Player::EUnitState::Arrive) ++summary.Rescued;
  }
  client->LastRun = summary;
}

// The getters read the live members through this, so they show current values and hold only while
// the state exists.
void Ingame::DescribeFields(engine::FieldList& fields) {
  fields.AddReadOnly("IsPlay", [this] { return _isPlay; });
  fields.AddReadOnly("UserControl", [this] { return static_cast<int>(_userControl); });
  fields.AddReadOnly("TimeStamp", [this] { return _timeStamp; });
  fields.AddReadOnly("IsPaused", [this] { return _isPaused; });
  fields.AddReadOnly("QueuedDialogues", [this] { return _dialogues.size(); });
  fields.AddReadOnly("Refugees", [this] { return _refugees->size(); });
}

}  // namespace GameState
