// The shipped opening, frame by frame: the engine hums from the start, a meteorite is seen coming
// and strikes the ship before it breaks up, the crew ride hidden aboard until the break-up throws
// them out, and the alarm's red tint covers the scene but not the dialogue box or the skip button.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

#include "app/GameComponents.h"
#include "cutscenes/SpaceshipController.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/CameraManager.h"
#include "framework/GameClient.h"

namespace {

// The frame size is the size of the software target as well as of the render surface, so the pixel
// positions read in the tint test hold only at 1280 by 720.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

struct Rgb {
  int R, G, B;
};

// Rows follow one another with four bytes to a pixel, of which the fourth is left out here. In a
// 1280-wide image, (60, 300) starts at byte (300 * 1280 + 60) * 4 = 1,536,240. Nothing checks the
// range, so x and y must lie inside the image.
Rgb PixelAt(const engine::RgbaImage& image, int x, int y) {
  const std::size_t at = static_cast<std::size_t>((y * image.Width + x) * 4);
  return {image.Pixels[at], image.Pixels[at + 1], image.Pixels[at + 2]};
}

class OpeningStrike : public ::testing::Test {
 protected:
  OpeningStrike() : rt(VOIDRIFT_DATA_DIR, 12) {
    engine::InstallStandardSubsystems(rt);
    Voidrift::RegisterGameComponents(rt.Registry());
    rt.Find<engine::RenderSurface>()->SetTarget(target.Renderer(), kWidth, kHeight);
    rt.LoadScene("Scenes/Main");
    // This goes straight to the runtime and leaves `frame` at 0: counting starts with the step
    // that follows the request for the Display scene.
    rt.Step(kFrame);
    GameClient::GameClient::RequestTransitToNextScene(GameClient::SceneName::Display);
    Step();
    ship = rt.GetScene().FindComponent<SpaceshipController>();
  }

  void Step() {
    rt.Step(kFrame);
    ++frame;
  }

  // Declared before the runtime, so it is destroyed after it: the render surface draws to this
  // target's renderer.
  engine::SoftwareTarget target{kWidth, kHeight};
  engine::Runtime rt;
  SpaceshipController* ship = nullptr;
  int frame = 0;
};

TEST_F(OpeningStrike, TheMeteoriteIsSeenComingAndStrikesTheShipBeforeTheCrewAreThrownOut) {
  ASSERT_NE(ship, nullptr);
  ASSERT_TRUE(ship->meteorite && ship->crewGroup);
  engine::GameObject& rock = ship->meteorite->GetGameObject();
  engine::Transform& hull = *ship->ship;
  engine::GameObject* intact = hull.GetGameObject().Find(SpaceshipController::INTACT_MODEL);
  engine::GameObject* broken = hull.GetGameObject().Find(SpaceshipController::BROKEN_MODEL);
  ASSERT_TRUE(intact && broken);
  auto* hum = intact->GetComponent<engine::SoundSource>();
  ASSERT_NE(hum, nullptr) << "the intact ship carries the engine's hum";

  std::vector<engine::GameObject*> crew;
  std::vector<glm::vec3> places;
  for (const auto& member : ship->crewGroup->Children()) {
    crew.push_back(member.get());
    places.push_back(member->GetTransform().LocalPosition());
  }
  ASSERT_EQ(crew.size(), 3u);

  // Zero stands for "not seen yet". It can't be mistaken for a real frame, since the constructor
  // has already brought `frame` to 1.
  int rockShown = 0, rockGone = 0, breakUp = 0;
  float rockToShip = -1.0f;
  bool humFromStart = false;
  while (frame < 60 * 14 && !breakUp) {
    Step();
    if (frame <= 60 && hum->IsPlaying() && hum->Loop) humFromStart = true;
    if (!rockShown && rock.ActiveSelf()) rockShown = frame;
    // Overwritten in each frame the rock is shown, so what remains is the distance in its last
    // visible frame. The line above sets rockShown first, so the starting -1 can't survive once
    // the rock has been seen.
    if (rockShown && !rockGone && rock.ActiveSelf())
      rockToShip = glm::distance(rock.GetTransform().Position(), hull.Position());
    if (rockShown && !rockGone && !rock.ActiveSelf()) rockGone = frame;
    if (broken->ActiveSelf()) breakUp = frame;
    // The break-up frame itself is exempt, because the crew may come into view in it.
    if (!breakUp) {
      for (engine::GameObject* member : crew)
        ASSERT_FALSE(member->ActiveSelf()) << member->Name() << " is aboard, frame " << frame;
    }
  }
  EXPECT_TRUE(humFromStart) << "the engine hums within the first second";
  ASSERT_NE(breakUp, 0);
  ASSERT_NE(rockShown, 0) << "the meteorite is never seen";
  ASSERT_NE(rockGone, 0);
  EXPECT_LE(rockShown, breakUp - 2 * 60) << "seen coming for at least two seconds";
  EXPECT_LT(rockGone, breakUp) << "it strikes before the ship breaks up";
  EXPECT_LT(rockToShip, 2.0f) << "and it strikes the ship itself";
  EXPECT_FALSE(hum->IsPlaying()) << "the hum dies with the intact ship";

  // Thrown out from the ship (one eased step along by now), each lands where the template puts it.
  for (std::size_t i = 0; i < crew.size(); ++i) {
    engine::Transform& member = crew[i]->GetTransform();
    EXPECT_TRUE(crew[i]->ActiveSelf());
    const glm::vec3 from = member.Position();
    // Moved to its final place just long enough to measure the whole flight, then put back. A
    // member that lands 10 units from the ship must now be less than 1 unit from it.
    member.SetLocalPosition(places[i]);
    const float wholeWay = glm::distance(member.Position(), hull.Position());
    member.SetPosition(from);
    EXPECT_LT(glm::distance(from, hull.Position()), 0.1f * wholeWay)
        << crew[i]->Name() << " starts at the ship";
  }
  for (int i = 0; i < 60; ++i) Step();
  for (std::size_t i = 0; i < crew.size(); ++i)
    EXPECT_LT(glm::distance(crew[i]->GetTransform().LocalPosition(), places[i]), 1e-3f)
        << crew[i]->Name();
}

TEST_F(OpeningStrike, TheAlarmTintsTheSceneButNotTheDialogueBoxOrTheSkipButton) {
  GameClient::CameraManager* rig = GameClient::CameraManager::Instance();
  ASSERT_TRUE(rig && rig->RedFilter);
  // Line 4 comes at 9.5 s; wait for a frame drawn with the red overlay up.
  while (frame < 60 * 10 || !rig->RedFilter->ActiveSelf()) {
    Step();
    // Bounds the wait: if the overlay isn't up by frame 720, the test fails instead of looping for
    // ever.
    ASSERT_LT(frame, 60 * 12);
  }
  engine::RgbaImage image;
  std::string error;
  ASSERT_TRUE(engine::ReadPixels(target.Renderer(), image, error)) << error;
  const Rgb sky = PixelAt(image, 60, 300);
  // The added 20 asks for visible red even where green is near zero: with G at 30, R must be over
  // 80.
  EXPECT_GT(sky.R, 2 * sky.G + 20) << "the sky is tinted red";
  const Rgb skip = PixelAt(image, kWidth - 40, 28);  // the skip button's corner, off its label
  EXPECT_LT(skip.R, skip.B) << "the skip button keeps its slate blue: " << skip.R << "," << skip.B;
  const Rgb box = PixelAt(image, 1060, kHeight - 30);  // the dialogue box's corner, off its text
  EXPECT_LT(box.R, box.B) << "the dialogue box keeps its dark blue: " << box.R << "," << box.B;
}

}  // namespace
