/*
 * Feeds a CrewWatch a short series of field sightings and checks whether it counts a crew member
 * as reached and in tow. Seen builds a sighting from the astronaut's position, Vincent's position
 * and his arrow flag, with Ann fixed far off at (50, 50), her arrow shown, as the member nobody
 * touches. The order of the updates matters: the expected answers rest on how gap, position and
 * arrow change from one sighting to the next, not on the last sighting alone.
 */
#include "autopilot/CrewWatch.h"

#include <gtest/gtest.h>

namespace Autopilot {
namespace {

using GameClient::EUnitType;

FieldView Seen(glm::vec2 astronaut, glm::vec2 vincent, bool arrowShown) {
  FieldView view;
  view.AstronautInSight = true;
  view.Astronaut = astronaut;
  view.Crew.push_back({EUnitType::Vincent, vincent, arrowShown});
  view.Crew.push_back({EUnitType::Ann, {50, 50}, true});
  return view;
}

TEST(CrewWatch, NobodyIsInTowWhileTheArrowsShow) {
  CrewWatch watch;
  watch.Update(Seen({0, 0}, {0, 1}, true));
  watch.Update(Seen({0, 3}, {0, 1}, true));
  EXPECT_FALSE(watch.Reached(EUnitType::Vincent));
  EXPECT_FALSE(watch.AnyInTow());
}

TEST(CrewWatch, AnArrowGoingAwayMeansTakenInTow) {
  CrewWatch watch;
  watch.Update(Seen({0, 0}, {0, 1}, true));
  watch.Update(Seen({0, 0.5f}, {0, 1}, false));
  EXPECT_TRUE(watch.Reached(EUnitType::Vincent));
  EXPECT_TRUE(watch.InTow(EUnitType::Vincent));
  EXPECT_FALSE(watch.InTow(EUnitType::Ann));
}

TEST(CrewWatch, StillInTowWhileDraggedOnTheTether) {
  CrewWatch watch;
  watch.Update(Seen({0, 0}, {0, 1}, false));
  // Vincent trails 5 units behind on every pass. The first pass puts him at 6 - 5 = 1, where he
  // already was, so the drag starts without a jump.
  for (float y = 6; y < 30; y += 0.1f) watch.Update(Seen({0, y}, {0, y - 5}, false));
  EXPECT_TRUE(watch.InTow(EUnitType::Vincent));
}

TEST(CrewWatch, LeftStandingAsTheAstronautFliesOffMeansDelivered) {
  CrewWatch watch;
  watch.Update(Seen({0, 0}, {0, 1}, false));
  // Vincent stays at y = 1 while the gap grows to 5 and then 7; a towed member would have
  // followed.
  watch.Update(Seen({0, 6}, {0, 1}, false));
  watch.Update(Seen({0, 8}, {0, 1}, false));
  EXPECT_TRUE(watch.Reached(EUnitType::Vincent));
  EXPECT_FALSE(watch.InTow(EUnitType::Vincent));
}

TEST(CrewWatch, AMemberGoneFromSightAfterTheTowHasGoneAboard) {
  CrewWatch watch;
  watch.Update(Seen({0, 0}, {0, 1}, false));
  for (float y = 6; y < 10; y += 0.1f) watch.Update(Seen({0, y}, {0, y - 5}, false));
  ASSERT_TRUE(watch.InTow(EUnitType::Vincent));
  // Built by hand because Seen always adds Vincent, and here he must be missing from the crew.
  FieldView boarded;
  boarded.AstronautInSight = true;
  boarded.Astronaut = {0, 10};
  boarded.Crew.push_back({EUnitType::Ann, {50, 50}, true});
  watch.Update(boarded);
  EXPECT_TRUE(watch.Reached(EUnitType::Vincent));
  EXPECT_FALSE(watch.InTow(EUnitType::Vincent));
  EXPECT_FALSE(watch.AnyInTow());
}

TEST(CrewWatch, ADeliveredMemberDraggedAgainIsInTowAgain) {
  CrewWatch watch;
  watch.Update(Seen({0, 0}, {0, 1}, false));
  watch.Update(Seen({0, 8}, {0, 1}, false));
  ASSERT_FALSE(watch.InTow(EUnitType::Vincent));
  watch.Update(Seen({0, 1.5f}, {0, 1}, false));
  // Vincent has moved only 0.2, but the gap is 6.2 - 1.2 = 5, so he is being pulled again.
  watch.Update(Seen({0, 6.2f}, {0, 1.2f}, false));
  EXPECT_TRUE(watch.InTow(EUnitType::Vincent));
}

TEST(CrewWatch, ApproachingATowedMemberKeepsItInTow) {
  // Turning back toward the one in tow slackens the tether; it stays put but is still ours.
  CrewWatch watch;
  watch.Update(Seen({0, 0}, {0, 1}, false));
  watch.Update(Seen({0, 6}, {0, 1}, false));
  watch.Update(Seen({0, 6.1f}, {0, 1.1f}, false));
  // The gap shrinks from 5 to 2.9 with Vincent unmoved; standing still ends a tow only when the
  // astronaut draws away.
  watch.Update(Seen({0, 4}, {0, 1.1f}, false));
  EXPECT_TRUE(watch.InTow(EUnitType::Vincent));
}

}  // namespace
}  // namespace Autopilot
