#pragma once
// Who is in tow, told from what can be seen: a crew member's arrow goes away when it is taken in
// tow, and a crew member in tow is dragged along on its tether, exactly a tether's length behind
// the astronaut; one left standing as the astronaut flies off has been delivered.

#include <map>

#include <glm/vec2.hpp>

#include "autopilot/FieldView.h"

namespace Autopilot {

class CrewWatch {
 public:
  // The tether's length, as it shows on screen.
  static constexpr float kTether = 5.0f;

  void Update(const FieldView& view);

  bool InTow(GameClient::EUnitType type) const;
  bool Reached(GameClient::EUnitType type) const;
  bool AnyInTow() const;

 private:
  struct Member {
    glm::vec2 LastPosition{0.0f};
    bool Seen = false;
    bool InSight = false;  // in this update's view
    bool Reached = false;
    bool InTow = false;
  };

  std::map<GameClient::EUnitType, Member> _members;
};

}  // namespace Autopilot
