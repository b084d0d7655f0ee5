#pragma once
// A headless runtime over the shipped data with the standard subsystems, the game's and the play
// field's components, the constants loaded and the trace kept. Frames last one physics step, so
// every frame runs exactly one step.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/InputPump.h"
#include "engine/render/InstallRender.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/DataManager.h"
#include "framework/EventManager.h"
#include "framework/SceneGenerator.h"
#include "playfield/AirFactory.h"
#include "playfield/MainPlayer.h"
#include "playfield/MeteoriteFactory.h"

namespace PlayfieldTest {

constexpr float kFrame = engine::PhysicsWorld::kFixedStep;

// Stands in for the in-game state's tick: the player's tick, then its steering, once per frame.
class PlayDriver : public engine::Component {
 public:
  void OnFrame(float delta) override {
    if (!Playing) return;
    if (Player::MainPlayer* player = Target.Get()) {
      player->Tick(delta);
      player->Control(Direction);
    }
  }

  engine::Ref<Player::MainPlayer> Target;
  Player::PlayerDirection Direction = Player::PlayerDirection::None;
  bool Playing = false;
};

class PlayerFieldTest : public ::testing::Test {
 protected:
  PlayerFieldTest() : runtime(VOIDRIFT_DATA_DIR, 7) {
    engine::InstallStandardSubsystems(runtime);
    engine::InstallRender(runtime);
    Voidrift::RegisterGameComponents(runtime.Registry());
    runtime.GetTrace().KeepRecords(true);
    Data().Init();
  }

  GameClient::DataManager& Data() { return GameClient::DataManager::Instance(); }
  GameClient::EventManager& Events() { return GameClient::EventManager::Instance(); }
  engine::Scene& Scene() { return runtime.GetScene(); }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(kFrame);
  }

  // The astronaut from its template, entered as the in-game state enters it.
  Player::MainPlayer& EnterPlayer(const glm::vec3& position = glm::vec3(0.0f)) {
    engine::GameObject& object = GameClient::SceneGenerator::GeneratePrefab("Player/MainPlayer");
    object.GetTransform().SetPosition(position);
    auto& player = *object.GetComponent<Player::MainPlayer>();
    player.StartRoutine(player.OnEnter());
    return player;
  }

  template <class Spawner>
  Spawner& EnterSpawner(const std::string& path) {
    auto& spawner = *GameClient::SceneGenerator::GeneratePrefab(path).GetComponent<Spawner>();
    spawner.StartRoutine(spawner.OnEnter());
    return spawner;
  }

  PlayDriver& Drive(Player::MainPlayer& player) {
    auto& driver = Scene().CreateObject("Driver").AddComponent<PlayDriver>();
    driver.Target = engine::RefTo(player);
    driver.Playing = true;
    return driver;
  }

  void Key(const std::string& name, bool down) {
    using Kind = engine::InputEvent::Kind;
    runtime.Find<engine::InputPump>()->Queue({down ? Kind::KeyDown : Kind::KeyUp, 0, {}, {}, name});
  }

  // Payloads of one event name as written to the trace, oldest first (null for none).
  std::vector<nlohmann::json> Raised(const std::string& name) {
    std::vector<nlohmann::json> payloads;
    for (const nlohmann::json& record : runtime.GetTrace().Records()) {
      if (record.value("type", "") == "event" && record.value("name", "") == name)
        payloads.push_back(record.contains("payload") ? record["payload"] : nlohmann::json());
    }
    return payloads;
  }

  // Live objects made from a template, found by the template's root name.
  std::vector<engine::GameObject*> Named(const std::string& name) {
    std::vector<engine::GameObject*> found;
    CollectNamed(runtime.GetScene().Roots(), name, found);
    return found;
  }

  // Those of them shown now.
  std::vector<engine::GameObject*> Shown(const std::string& name) {
    std::vector<engine::GameObject*> found = Named(name);
    std::erase_if(found,
                  [](const engine::GameObject* object) { return !object->ActiveInHierarchy(); });
    return found;
  }

  engine::Runtime runtime;

 private:
  static void CollectNamed(const std::vector<std::shared_ptr<engine::GameObject>>& objects,
                           const std::string& name, std::vector<engine::GameObject*>& found) {
    for (const auto& object : objects) {
      if (object->IsAlive() && object->Name() == name) found.push_back(object.get());
      CollectNamed(object->GetTransform().Children(), name, found);
    }
  }
};

}  // namespace PlayfieldTest
