#pragma once
// What a player sees of the play field in one frame: where the astronaut is and where it faces,
// the canisters, rocks, crew members and the command module, the air gauge and which crew
// arrows are still on screen. Nothing is read that the screen does not show.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/DialogueEnums.h"

namespace engine {
class Scene;
}

namespace Autopilot {

struct CrewSighting {
  GameClient::EUnitType Type = GameClient::EUnitType::None;
  glm::vec2 Position{0.0f};
  // The edge arrow of a crew member goes away once it has been taken in tow.
  bool ArrowShown = true;
};

struct FieldView {
  // The play screen is up: there is something to steer.
  bool PlayScreen = false;
  bool AstronautInSight = false;
  glm::vec2 Astronaut{0.0f};
  glm::vec2 Heading{0.0f, 1.0f};
  std::optional<glm::vec2> Command;
  std::vector<glm::vec2> Canisters;
  std::vector<glm::vec2> Rocks;
  std::vector<CrewSighting> Crew;
  // The gauge's number; absent while no play screen shows one.
  std::optional<int> Air;
};

FieldView LookAtField(const engine::Scene& scene);

}  // namespace Autopilot
