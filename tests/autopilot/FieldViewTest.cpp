// What the pilot sees, read from the scene's index by component type, against a plain walk over
// every shown object of the scene, all through a piloted game in which rocks and canisters come
// and go, crew members are taken in tow and thruster puffs are made and destroyed every frame.

#include "autopilot/FieldView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/GameComponents.h"
#include "autopilot/Pilot.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/GameClient.h"
#include "playfield/Alex.h"
#include "playfield/Ann.h"
#include "playfield/Command.h"
#include "playfield/MainPlayer.h"
#include "playfield/Oxygen.h"
#include "playfield/Vincent.h"
#include "screens/Ingame.h"

namespace Autopilot {
namespace {

using GameClient::EUnitType;

// Drops z, so the walk gathers its positions as flat x and y.
glm::vec2 Planar(const engine::GameObject& object) {
  const glm::vec3 position = object.GetTransform().Position();
  return {position.x, position.y};
}

// Adds what this object and its children contribute to the view, parents before children. An
// inactive object ends its branch, so nothing below a hidden parent is counted. The checks are
// independent: an object carrying several of these components is entered once for each.
void Walk(const engine::GameObject& object, FieldView& view) {
  if (!object.ActiveInHierarchy()) return;
  if (object.GetComponent<Player::MainPlayer>() && !view.AstronautInSight) {
    view.AstronautInSight = true;
    view.Astronaut = Planar(object);
  }
  // A later match overwrites an earlier one here, whereas the astronaut above keeps the first
  // match.
  if (object.GetComponent<NPC::Command>()) view.Command = Planar(object);
  if (object.GetComponent<Item::Oxygen>()) view.Canisters.push_back(Planar(object));
  // The body alone is not enough to make a rock: the name must also begin with "Meteorite".
  if (object.GetComponent<engine::RigidBody2D>() &&
      std::string_view(object.Name()).starts_with("Meteorite"))
    view.Rocks.push_back(Planar(object));
  // Crew entries are made without an arrow flag, so the walk says nothing about arrows.
  if (object.GetComponent<Player::Vincent>())
    view.Crew.push_back({EUnitType::Vincent, Planar(object)});
  if (object.GetComponent<Player::Ann>()) view.Crew.push_back({EUnitType::Ann, Planar(object)});
  if (object.GetComponent<Player::Alex>()) view.Crew.push_back({EUnitType::Alex, Planar(object)});
  if (object.GetComponent<Voidrift::UI::Ingame>()) view.PlayScreen = true;
  for (const auto& child : object.GetTransform().Children()) Walk(*child, view);
}

// The reference answer: it starts a fresh view at every root and uses no component index, so it
// can disagree with LookAtField.
FieldView WalkTheScene(const engine::Scene& scene) {
  FieldView view;
  for (const auto& root : scene.Roots()) Walk(*root, view);
  return view;
}

// Orders by x, then by y, which gives points with the same x a fixed place.
bool Before(glm::vec2 a, glm::vec2 b) {
  return std::tie(a.x, a.y) < std::tie(b.x, b.y);
}

// Takes its own copy to sort, leaving the view untouched. Index and walk may list the same objects
// in different orders, and sorting makes the comparison ignore that while still counting
// duplicates.
std::vector<glm::vec2> Sorted(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(), Before);
  return points;
}

// Packs type, x and y into one vector, so a member of the wrong type at the right place still
// fails the comparison. The arrow flag is left out because the walk does not gather it.
std::vector<glm::vec3> SortedCrew(const std::vector<CrewSighting>& crew) {
  std::vector<glm::vec3> out;
  for (const CrewSighting& c : crew)
    out.push_back({static_cast<float>(c.Type), c.Position.x, c.Position.y});
  std::sort(out.begin(), out.end(), [](const glm::vec3& a, const glm::vec3& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
  });
  return out;
}

TEST(FieldView, TheIndexSeesWhatAWalkOverTheSceneSees) {
  engine::Runtime rt(VOIDRIFT_DATA_DIR, 3);
  engine::InstallStandardSubsystems(rt);
  Voidrift::RegisterGameComponents(rt.Registry());
  InstallAutopilot(rt, Mode::Rescue);
  rt.LoadScene("Scenes/Main");
  GameClient::GameClient::Instance()->StartState = GameClient::SceneName::Ingame;
  std::size_t mostRocks = 0, mostCanisters = 0, framesInPlay = 0;
  for (int frame = 1; frame <= 60 * 150 && !rt.QuitRequested(); ++frame) {
    rt.Step(1.0f / 60.0f);
    if (frame % 15 != 0) continue;
    const FieldView indexed = LookAtField(rt.GetScene());
    const FieldView walked = WalkTheScene(rt.GetScene());
    ASSERT_EQ(indexed.PlayScreen, walked.PlayScreen) << frame;
    ASSERT_EQ(indexed.AstronautInSight, walked.AstronautInSight) << frame;
    EXPECT_EQ(indexed.Astronaut, walked.Astronaut) << frame;
    EXPECT_EQ(indexed.Command, walked.Command) << frame;
    ASSERT_EQ(Sorted(indexed.Canisters), Sorted(walked.Canisters)) << frame;
    ASSERT_EQ(Sorted(indexed.Rocks), Sorted(walked.Rocks)) << frame;
    ASSERT_EQ(SortedCrew(indexed.Crew), SortedCrew(walked.Crew)) << frame;
    framesInPlay += indexed.PlayScreen;
    mostRocks = std::max(mostRocks, indexed.Rocks.size());
    mostCanisters = std::max(mostCanisters, indexed.Canisters.size());
  }
  // The comparison covered a field in play, not an empty scene.
  EXPECT_GT(framesInPlay, 100u);
  // Rocks left far behind leave play, so the field holds about a dozen at a time.
  EXPECT_GT(mostRocks, 8u);
  EXPECT_GT(mostCanisters, 3u);
}

}  // namespace
}  // namespace Autopilot
