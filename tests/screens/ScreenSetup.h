#pragma once
// The screens' tests: the game over the shipped data, seed 3, with the constants loaded.

#include "framework/DataManager.h"
#include "framework/EventManager.h"
#include "tests/framework/GameTest.h"

namespace ScreensTest {

using VoidriftTest::AddClientAndRig;
using VoidriftTest::Instantiate;
using VoidriftTest::kFrame;
using VoidriftTest::TestRuntime;
using VoidriftTest::Transits;

inline VoidriftTest::TestSetup ScreenSetup() {
  return VoidriftTest::GameSetup(3, VOIDRIFT_DATA_DIR, kFrame, [](engine::Runtime&) {
    GameClient::DataManager::Instance().Init();
  });
}

}  // namespace ScreensTest
