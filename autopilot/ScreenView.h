#pragma once
// What the play screen shows, read as a person reads it: positions in the arrow box's frame
// (origin at the screen centre, y up, canvas units), the edge arrows and the numbers on their
// labels, the crew, canisters and rocks that lie inside the view, the astronaut's heading as it
// is drawn, the air gauge and the rescue count. Nothing outside the view is in here.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/DialogueEnums.h"

namespace engine {
class Runtime;
}

namespace Autopilot {

struct SeenArrow {
  // Where its point is drawn.
  glm::vec2 Position{0.0f};
  // The way it points, unit length, as drawn.
  glm::vec2 Pointing{0.0f, 1.0f};
  // The number on its label, when the label shows one ("12m" reads 12).
  std::optional<int> Distance;
};

struct SeenCrew {
  GameClient::EUnitType Type = GameClient::EUnitType::None;
  // Its arrow, while one points at it: it is still to be found.
  std::optional<SeenArrow> Arrow;
  // Where it shows, when it is inside the view.
  std::optional<glm::vec2> OnScreen;
};

struct SeenThing {
  glm::vec2 Position{0.0f};
  float Radius = 0.0f;  // how big it is drawn, in the same units
};

struct ScreenView {
  bool PlayScreen = false;
  glm::vec2 Astronaut{0.0f};
  glm::vec2 Heading{0.0f, 1.0f};  // unit length, as drawn
  std::vector<SeenCrew> Crew;
  std::optional<SeenArrow> Ship;
  std::vector<SeenThing> Canisters;
  std::vector<SeenThing> Rocks;
  std::optional<int> Air;
  // The rescue count's "home/all".
  std::optional<int> Home;
  // The view's half size: what lies outside it cannot be seen.
  glm::vec2 HalfSize{640.0f, 360.0f};
};

ScreenView LookAtScreen(engine::Runtime& runtime);

// The whole number a label or gauge begins with, if it begins with one.
std::optional<int> LeadingNumber(const std::string& text);

}  // namespace Autopilot
