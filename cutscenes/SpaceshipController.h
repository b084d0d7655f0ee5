#pragma once
// The ship of the opening: flies in along its path with its crew aboard while a meteorite comes in
// to meet it at the path's end; then it breaks up: the steam bursts, the intact model gives way to
// the broken one, the parts fly outward, tumbling, and the crew are thrown out. Ends with
// "display_done".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class SpaceshipController : public engine::Component {
 public:
  static constexpr float FLIGHT_SPEED = 10.0f;
  static constexpr int PATH_RESOLUTION = 10;
  static constexpr float BURST_DELAY = 0.1f;
  static constexpr float BREAK_DELAY = 0.5f;
  // The ring of outward directions has at least this many angles.
  static constexpr int PART_ANGLES = 10;
  static constexpr float PART_MIN_DISTANCE = 30.0f;
  static constexpr float PART_MAX_DISTANCE = 50.0f;
  static constexpr float PART_SPEED = 50.0f;
  static constexpr float PART_TUMBLE_SECONDS = 5.0f;
  // The meteorite is seen for this long before it strikes, as the steam bursts.
  static constexpr float METEORITE_SECONDS = 2.5f;
  static constexpr float CREW_THROW_SECONDS = 0.8f;
  static constexpr const char* INTACT_MODEL = "SpaceOrigin";
  static constexpr const char* BROKEN_MODEL = "SpaceBreak";

  // Child 0 is the start; children 1 onward are waypoints after the parent's origin.
  engine::Ref<engine::Transform> pathGroup;
  // Carries the children "SpaceOrigin" (intact) and "SpaceBreak" (broken, hidden at first).
  engine::Ref<engine::Transform> ship;
  engine::Ref<engine::Transform> steamGroup;
  // Its direct children are the parts, hidden until the break-up.
  engine::Ref<engine::Transform> partGroup;
  // Optional: hidden until it flies in from where the template puts it to the ship's last
  // waypoint, arriving as the steam bursts.
  engine::Ref<engine::Transform> meteorite;
  // Optional: its direct children ride hidden in the ship and are thrown from it at the break-up
  // to where the template puts them.
  engine::Ref<engine::Transform> crewGroup;

  void DescribeFields(engine::FieldList& fields) override;
  void OnFirstRun() override;

 private:
  engine::Routine SpaceShipBoom();
  void BurstSteam();
  void SwapModels();
  void ThrowParts();
  // Times the meteorite to strike `flightSeconds` plus the burst delay from now.
  void SendMeteorite(const glm::vec3& impactLocal, float flightSeconds);
  void HideCrew();
  void ThrowCrew();
  void Warn(const char* what);
};
