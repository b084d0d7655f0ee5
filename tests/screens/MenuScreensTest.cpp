/*
 * Drives the menu screens through their buttons and checks what comes out: a command string on
 * BtnDelegate, a click sound or a request for the title. The screens are built from their prefab
 * paths and handled as AbstractUI, so no concrete screen class is needed. Where a button is
 * pressed, a frame runs first, after the screen is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Text.h"
#include "framework/Callback.h"
#include "framework/PrefabPath.h"
#include "screens/AbstractUI.h"
#include "tests/screens/ScreenSetup.h"

namespace ScreensTest {
namespace {

using GameClient::PrefabPath;
using Voidrift::UI::AbstractUI;

// One button of one screen: the prefab it is in, the handler name it is found by and the exact
// string a listener must receive.
struct MenuButtonCase {
  std::string Template;
  std::string Handler;
  std::string Command;
};

TEST(MenuScreens, EachButtonSendsItsCommandStringToTheState) {
  const std::vector<MenuButtonCase> cases = {
      {PrefabPath::UI_INTRO, "OnClickStart", "IntroStart"},
      {PrefabPath::UI_INTRO, "OnClickGo2Credit", "Go2Credit"},
      {PrefabPath::UI_DISPLAY, "OnClickStart", "DisplayStart"},
      {PrefabPath::UI_CREDIT, "OnClickMainMenu", "Go2MainMenu"},
  };
  for (const MenuButtonCase& c : cases) {
    // A fresh runtime for each row keeps an earlier screen from lying over the button or answering
    // the press.
    TestRuntime rt{ScreenSetup()};
    auto& screen = Instantiate<AbstractUI>(rt, c.Template);
    std::vector<std::string> commands;
    screen.BtnDelegate += GameClient::Callback<std::string>::Named(
        "record", [&commands](const std::string& command) { commands.push_back(command); });
    rt.Frame();
    ASSERT_TRUE(rt.Press(c.Handler)) << c.Template << " " << c.Handler;
    // Comparing the whole list also fails when a command is sent twice.
    EXPECT_EQ(commands, (std::vector<std::string>{c.Command})) << c.Template << " " << c.Handler;
  }
}

TEST(MenuScreens, TheTitlesButtonsAnswerAPressWithAClick) {
  for (const char* handler : {"OnClickStart", "OnClickGo2Credit"}) {
    TestRuntime rt{ScreenSetup()};
    Instantiate<AbstractUI>(rt, PrefabPath::UI_INTRO);
    rt.Frame();
    engine::AudioSystem& audio = *rt.Rt.Find<engine::AudioSystem>();
    // Voices that already sound are taken as the baseline, so only what the press adds is judged,
    // and a doubled click fails too.
    const std::size_t before = audio.VoiceCount();
    ASSERT_TRUE(rt.Press(handler)) << handler;
    rt.Frame();
    EXPECT_EQ(audio.VoiceCount(), before + 1) << handler << " sounds once";
  }
}

TEST(MenuScreens, AButtonWithoutAListenerDoesNothing) {
  TestRuntime rt{ScreenSetup()};
  Instantiate<AbstractUI>(rt, PrefabPath::UI_INTRO);
  rt.Frame();
  ASSERT_TRUE(rt.Press("OnClickStart"));
  // The press itself must succeed, yet no log line may name the handler, so a missing listener is
  // not reported either.
  for (const std::string& line : rt.Rt.GetLog().Lines())
    EXPECT_EQ(line.find("OnClickStart"), std::string::npos) << line;
}

TEST(MenuScreens, TheResultButtonsRequestTheTitleWithoutACommand) {
  for (const std::string& path : {PrefabPath::UI_AFFIRMATIONRESULT, PrefabPath::UI_DENIALRESULT}) {
    TestRuntime rt{ScreenSetup()};
    AddClientAndRig(rt.Rt);
    rt.Frames(3);
    // The client's own first switch to the title is counted here, before the press, so the
    // button's request shows as 1 becoming 2.
    ASSERT_EQ(Transits(rt, "Intro", true), 1) << path;
    auto& screen = Instantiate<AbstractUI>(rt, path);
    std::vector<std::string> commands;
    screen.BtnDelegate += GameClient::Callback<std::string>::Named(
        "record", [&commands](const std::string& command) { commands.push_back(command); });
    rt.Frame();
    ASSERT_TRUE(rt.Press("OnClickButton")) << path;
    EXPECT_EQ(Transits(rt, "Intro", true), 2) << path;
    // The button asks for the title itself; the listener is attached only to prove that nothing
    // reaches it.
    EXPECT_TRUE(commands.empty()) << path;
  }
}

TEST(MenuScreens, TheOpeningScreenHasTheDialogueBoxAndFourHiddenPortraits) {
  TestRuntime rt{ScreenSetup()};
  auto& screen = Instantiate<AbstractUI>(rt, PrefabPath::UI_DISPLAY);
  engine::GameObject& root = screen.GetGameObject();
  engine::GameObject* text = root.Find("Canvas/Image/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetComponent<engine::Text>(), nullptr);
  engine::GameObject* faces = root.Find("Canvas/Image/Face");
  ASSERT_NE(faces, nullptr);
  std::vector<std::string> names;
  for (const auto& child : faces->GetTransform().Children()) {
    names.push_back(child->Name());
    EXPECT_FALSE(child->ActiveSelf()) << child->Name();
  }
  // The names are compared in child order, so moving a portrait in the prefab fails just as
  // renaming one does.
  EXPECT_EQ(names, (std::vector<std::string>{"Vincent", "Ann", "Alex", "Hero"}));
}

}  // namespace
}  // namespace ScreensTest
