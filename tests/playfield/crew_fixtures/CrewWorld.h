#pragma once
// A headless runtime for the crew tests: standard subsystems, the game's, the play field's and
// the crew's components, the data files of `dataFolder` loaded, the trace kept. A frame lasts one
// physics step. The astronaut, the command module and single crew members are built here the way
// their templates build them, so any data folder will do.

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/InputPump.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/Callback.h"
#include "framework/DataManager.h"
#include "framework/DialogueData.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "playfield/AbstractRefugee.h"
#include "playfield/Command.h"
#include "playfield/MainPlayer.h"

namespace CrewTest {

constexpr float kFrame = engine::PhysicsWorld::kFixedStep;

inline std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(VOIDRIFT_TEST_DIR) / "crew_fixtures" / name;
}

// Stands in for the in-game state's playing tick of the crew, once per frame, in list order.
class CrewDriver : public engine::Component {
 public:
  void OnFrame(float delta) override {
    for (const auto& member : Crew)
      if (Player::AbstractRefugee* refugee = member.Get()) refugee->Tick(delta);
  }

  std::vector<engine::Ref<Player::AbstractRefugee>> Crew;
};

class CrewWorld {
 public:
  explicit CrewWorld(const std::filesystem::path& dataFolder, std::uint64_t seed = 1)
      : Runtime(dataFolder, seed) {
    engine::InstallStandardSubsystems(Runtime);
    // Checked but not drawn: no render system in tests.
    Runtime.Registry().Register<engine::MeshRenderer>("MeshRenderer");
    Voidrift::RegisterGameComponents(Runtime.Registry());
    Runtime.GetTrace().KeepRecords(true);
    GameClient::DataManager::Instance().Init();
    Driver = &Runtime.GetScene().CreateObject("CrewDriver").AddComponent<CrewDriver>();
    GameClient::EventManager::Instance().AddEvent(
        GameClient::EventInfo::DIALOGUE_PLAY,
        GameClient::Callback<std::vector<GameClient::DialogueData>>::Named(
            "test dialogue", [this](const std::vector<GameClient::DialogueData>& lines) {
              std::vector<std::string> texts;
              for (const auto& line : lines) texts.push_back(line.Text);
              Dialogues.push_back(texts);
            }));
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) Runtime.Step(kFrame);
  }
  static int FramesFor(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

  // The astronaut as its template makes it (tag "Player", dynamic body, trigger), entered.
  Player::MainPlayer& EnterPlayer(const glm::vec3& position) {
    engine::GameObject& object = Runtime.GetScene().CreateObject("MainPlayer");
    object.SetTag("Player");
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::RigidBody2D>().GravityScale = 0.0f;
    auto& trigger = object.AddComponent<engine::CircleCollider2D>();
    trigger.Radius = 0.6f;
    trigger.IsTrigger = true;
    Player::MainPlayer& player = object.AddComponent<Player::MainPlayer>();
    player.StartRoutine(player.OnEnter());
    Player = engine::RefTo(player);
    return player;
  }

  engine::GameObject& AddCommand(const glm::vec3& position) {
    engine::GameObject& object = Runtime.GetScene().CreateObject("Command");
    object.SetTag("Command");
    object.GetTransform().SetPosition(position);
    object.AddComponent<NPC::Command>();
    auto& trigger = object.AddComponent<engine::CircleCollider2D>();
    trigger.Radius = 1.6f;
    trigger.IsTrigger = true;
    CommandTr = object.TransformRef();
    return object;
  }

  // A crew member as the crew templates make it, wired and entered as the in-game state does.
  template <class T>
  T& AddCrew(const std::string& name, const glm::vec3& position) {
    engine::GameObject& object = Runtime.GetScene().CreateObject(name);
    object.GetTransform().SetPosition(position);
    T& member = object.template AddComponent<T>();
    object.template AddComponent<engine::RigidBody2D>().Type = engine::BodyType::Kinematic;
    auto& trigger = object.template AddComponent<engine::CircleCollider2D>();
    trigger.Radius = 1.6f;
    trigger.IsTrigger = true;
    Enter(member);
    return member;
  }

  void Enter(Player::AbstractRefugee& member) {
    if (Player) {
      member.MainPlayerTr = Player->GetGameObject().TransformRef();
      member.Target = Player;
    }
    member.Command = CommandTr;
    member.StartRoutine(member.OnEnter());
    Driver->Crew.push_back(engine::RefTo(member));
  }

  void MovePlayer(const glm::vec3& position) { Player->GetTransform().SetPosition(position); }

  void Key(const std::string& name, bool down) {
    using Kind = engine::InputEvent::Kind;
    Runtime.Find<engine::InputPump>()->Queue({down ? Kind::KeyDown : Kind::KeyUp, 0, {}, {}, name});
  }

  // Payloads of one event name as written to the trace, oldest first (null for none).
  std::vector<nlohmann::json> Raised(const std::string& name) {
    std::vector<nlohmann::json> payloads;
    for (const nlohmann::json& record : Runtime.GetTrace().Records()) {
      if (record.value("type", "") == "event" && record.value("name", "") == name)
        payloads.push_back(record.contains("payload") ? record["payload"] : nlohmann::json());
    }
    return payloads;
  }

  engine::Runtime Runtime;
  CrewDriver* Driver = nullptr;
  engine::Ref<Player::MainPlayer> Player;
  engine::Ref<engine::Transform> CommandTr;
  // The texts of every group raised on "dialogue_play", oldest first.
  std::vector<std::vector<std::string>> Dialogues;
};

inline std::vector<int> Thresholds(
    const std::vector<Player::AbstractRefugee::DialogueGroup>& groups) {
  std::vector<int> result;
  for (const auto& group : groups) result.push_back(group.first);
  return result;
}

}  // namespace CrewTest
