/*
 * Walks one running game through six states in table order, requesting each switch and stepping
 * frames until it ends, then checks the current state's class and its object's name. The cases
 * share the runtime, so each switch leaves from the state the case before it reached.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/GameClient.h"
#include "states/AffirmationResult.h"
#include "states/Credit.h"
#include "states/DenialResult.h"
#include "states/Display.h"
#include "states/Ingame.h"
#include "states/Intro.h"
#include "tests/framework/GameTest.h"

namespace {

using GameClient::SceneName;
using GameState::AbstractGameState;

// A null state gives false, since dynamic_cast of null yields null.
template <class State>
bool Is(AbstractGameState* state) {
  return dynamic_cast<State*>(state) != nullptr;
}

// Round the states: each switch is taken by the state class of its name, on an object of that
// name, once the old state's exit (one frame or several) has ended.
TEST(StateSwitchTest, EachNameGetsItsState) {
  // The game already starts in Intro, so its row, being last, is reached by a real switch from
  // Credit.
  const struct {
    SceneName name;
    const char* objectName;
    std::function<bool(AbstractGameState*)> isItsClass;
  } cases[] = {
      {SceneName::Display, "Display", Is<GameState::Display>},
      {SceneName::Ingame, "Ingame", Is<GameState::Ingame>},
      {SceneName::AffirmationResult, "AffirmationResult", Is<GameState::AffirmationResult>},
      {SceneName::DenialResult, "DenialResult", Is<GameState::DenialResult>},
      {SceneName::Credit, "Credit", Is<GameState::Credit>},
      {SceneName::Intro, "Intro", Is<GameState::Intro>},
  };
  VoidriftTest::TestRuntime test(VoidriftTest::GameSetup(1, VOIDRIFT_DATA_DIR));
  test.Rt.LoadScene("Scenes/Main");
  test.Frames(1);
  ASSERT_TRUE(
      Is<GameState::Intro>(dynamic_cast<AbstractGameState*>(AbstractGameState::CurState())));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objectName);
    GameClient::GameClient::RequestTransitToNextScene(c.name);
    // The cap of 60 frames keeps a switch that never ends from hanging the test; the last check in
    // the loop then reports it.
    for (int frame = 0; frame < 60 && GameClient::GameClient::Instance()->TransitUnderWay();
         ++frame)
      test.Frames(1);
    auto* current = dynamic_cast<AbstractGameState*>(AbstractGameState::CurState());
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(c.isItsClass(current));
    EXPECT_EQ(current->GetGameObject().Name(), c.objectName);
    EXPECT_FALSE(GameClient::GameClient::Instance()->TransitUnderWay());
  }
}

}  // namespace
