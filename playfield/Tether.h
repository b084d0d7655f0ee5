#pragma once
// The line from the astronaut to the crew member it tows: a chain of thin glowing segments, taut
// at the tether's full length and bowing as it slackens; hidden while nobody is in tow. It sits on
// the crew group and watches the members below it.
//   {"type": "Player.Tether", "segments": 8, "thickness": 0.05}

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Player {

class AbstractRefugee;

class Tether : public engine::Component {
 public:
  int Segments = 8;
  float Thickness = 0.05f;
  glm::vec4 Color{0.35f, 0.4f, 0.45f, 1.0f};
  glm::vec3 Emissive{0.75f, 0.85f, 0.95f};

  void DescribeFields(engine::FieldList& fields) override;
  void OnCreate() override;
  void OnFrame(float delta) override;

  // The member now in tow below the crew group, or nullptr.
  const AbstractRefugee* Towed() const;
  // Where the tether runs from `from` to `to` for a tether of `length`: `Segments` + 1 points,
  // on the straight line when taut (or stretched), bowed sideways in the x-y plane when slack.
  std::vector<glm::vec3> Points(glm::vec3 from, glm::vec3 to, float length) const;

 private:
  void Place(const std::vector<glm::vec3>& points);
  void Show(bool shown);

  std::vector<engine::Ref<engine::GameObject>> _pieces;
  bool _shown = false;
};

}  // namespace Player
