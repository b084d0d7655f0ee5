/*
 * Drives UI buttons with queued mouse and touch events and checks which click handlers run, and
 * when. Each test builds a headful of widgets from templates, sends input frame by frame through
 * TestRuntime, and reads the calls that ClickCounter recorded. A click needs a press and a release
 * on the same button, so a tap takes two frames unless both events are queued in one. Other tests
 * cover which widget gets a press when several overlap, scaling with the window, and handlers that
 * are missing, throw or destroy their own screen.
 */
#include "engine/ui/Button.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSetup.h"

namespace engine {
namespace {

using testing::ClickCounter;
using testing::TestRuntime;
using testing::UiSetup;
using Frames = std::vector<std::vector<InputEvent>>;
using Calls = std::map<std::string, int>;

// At 1280x720 the canvas maps one to one: Start spans pixels 540..740 x 310..410, Corner
// 1180..1280 x 0..50, Hidden 190..290 x 310..410.
constexpr glm::vec2 kStart{640, 360};
constexpr glm::vec2 kCorner{1230, 25};
constexpr glm::vec2 kHidden{240, 360};
// Outside all three rectangles: left of Hidden's 190 and below the 410 where Start and Hidden end.
constexpr glm::vec2 kNowhere{100, 600};

InputEvent MouseDown(glm::vec2 at, MouseButton button = MouseButton::Left) {
  return TestRuntime::Event(InputEvent::Kind::MouseDown, 0, at, button);
}
InputEvent MouseMove(glm::vec2 at) {
  return TestRuntime::Event(InputEvent::Kind::MouseMove, 0, at);
}
// Carries no position. The release counts at the place the pointer was last seen, so a test that
// wants it elsewhere sends MouseMove first.
InputEvent MouseUp(MouseButton button = MouseButton::Left) {
  return TestRuntime::Event(InputEvent::Kind::MouseUp, 0, {}, button);
}

class ButtonTest : public ::testing::Test {
 protected:
  // _menu is created by the runtime in _ui, and _clicks is found on _menu, so the members must
  // stay declared in that order.
  ButtonTest()
      : _menu(_ui.Rt.Instantiate("UI/Menu")), _clicks(*_menu.GetComponent<ClickCounter>()) {}

  // The path must name an existing object that has a Button, since both lookups are dereferenced.
  Button& ButtonAt(const std::string& path) { return *_menu.Find(path)->GetComponent<Button>(); }
  std::optional<glm::vec2> Centre(const std::string& handler) {
    return _ui.Rt.Find<UiSystem>()->FindButtonCentre(handler);
  }

  TestRuntime _ui{UiSetup()};
  GameObject& _menu;
  ClickCounter& _clicks;
};

struct PointerCase {
  const char* Name;
  // One inner list per frame; an event's place in the outer list decides the frame in which it
  // arrives.
  Frames Input;
  Calls Expected;
};

TEST_F(ButtonTest, FiresOnReleaseInsideTheButtonItWentDownOn) {
  const auto D = TestRuntime::TouchDown;
  const auto M = TestRuntime::TouchMove;
  const auto U = TestRuntime::TouchUp;
  // Each row starts with no pointer held and ends with its pointers released, because all rows run
  // on the same menu. The row that moves within the button goes from (545, 315) to (735, 405),
  // both just inside Start.
  const std::vector<PointerCase> cases = {
      {"tap inside", {{D(kStart, 1)}, {U(1)}}, {{"OnClickStart", 1}}},
      {"tap outside", {{D(kNowhere, 1)}, {U(1)}}, {}},
      {"down inside, up outside", {{D(kStart, 1)}, {M(kNowhere, 1)}, {U(1)}}, {}},
      {"down outside, up inside", {{D(kNowhere, 1)}, {M(kStart, 1)}, {U(1)}}, {}},
      {"down on one button, up on another", {{D(kStart, 1)}, {M(kCorner, 1)}, {U(1)}}, {}},
      {"moves within the button",
       {{D({545, 315}, 1)}, {M({735, 405}, 1)}, {U(1)}},
       {{"OnClickStart", 1}}},
      {"down and up in one frame", {{D(kStart, 1), U(1)}}, {{"OnClickStart", 1}}},
      {"two fingers on two buttons",
       {{D(kStart, 1), D(kCorner, 2)}, {U(2)}, {U(1)}},
       {{"OnClickStart", 1}, {"OnClickCorner", 1}}},
      {"left mouse click", {{MouseDown(kStart)}, {MouseUp()}}, {{"OnClickStart", 1}}},
      {"mouse dragged off", {{MouseDown(kStart)}, {MouseMove(kNowhere)}, {MouseUp()}}, {}},
      {"right mouse click",
       {{MouseDown(kStart, MouseButton::Right)}, {MouseUp(MouseButton::Right)}},
       {}},
  };
  for (const PointerCase& test : cases) {
    _clicks.Calls.clear();
    for (const auto& frame : test.Input) _ui.Frame(frame);
    // One more frame without input, so a click that came late or twice would be counted.
    _ui.Frame();
    // Looking a handler up in the map can leave an entry of 0. These are dropped so that the
    // comparison sees just the handlers that ran.
    std::erase_if(_clicks.Calls, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(_clicks.Calls, test.Expected) << test.Name;
  }
}

TEST_F(ButtonTest, ItsImageLightensUnderTheMouseAndDarkensWhileHeldDown) {
  Button& start = ButtonAt("Start");
  Image& image = *start.GetGameObject().GetComponent<Image>();
  // Read before any input, as the base for the factors below.
  const glm::vec4 normal = image.Color;
  // The steps form one sequence: each starts from the pointer state the step before it left, so
  // their order matters.
  const struct {
    const char* Name;
    std::vector<InputEvent> Input;
    Button::Look Look;
    float Factor;
  } steps[] = {
      {"mouse over it", {MouseMove(kStart)}, Button::Look::Hover, 1.25f},
      {"mouse button down on it", {MouseDown(kStart)}, Button::Look::Pressed, 0.7f},
      {"held and dragged off", {MouseMove(kNowhere)}, Button::Look::Pressed, 0.7f},
      {"let go away from it", {MouseUp()}, Button::Look::Normal, 1.0f},
      {"the mouse back over it", {MouseMove(kStart)}, Button::Look::Hover, 1.25f},
      // The mouse still points at it, but a finger came last: no hover look stays behind.
      {"a finger held on it", {TestRuntime::TouchDown(kStart, 3)}, Button::Look::Pressed, 0.7f},
      {"the finger lifted", {TestRuntime::TouchUp(3)}, Button::Look::Normal, 1.0f},
  };
  for (const auto& step : steps) {
    _ui.Frame(step.Input);
    EXPECT_EQ(start.CurrentLook(), step.Look) << step.Name;
    // The look is applied to the normal colour and does not build up. Going from hover to pressed
    // gives 0.7 times normal, not 1.25 * 0.7 = 0.875.
    EXPECT_NEAR(image.Color.r, normal.r * step.Factor, 1e-5f) << step.Name;
    EXPECT_NEAR(image.Color.b, normal.b * step.Factor, 1e-5f) << step.Name;
    // The look leaves the alpha alone, so this is an exact comparison.
    EXPECT_EQ(image.Color.a, normal.a) << step.Name;
  }
  EXPECT_EQ(ButtonAt("Corner").CurrentLook(), Button::Look::Normal);
}

TEST_F(ButtonTest, ATapCallsItsHandlerOnceWhenTheFingerComesUp) {
  _ui.Frame({TestRuntime::TouchDown(kStart)});
  // The press alone does nothing; the handler belongs to the release.
  EXPECT_EQ(_clicks.Total(), 0);
  _ui.Frame({TestRuntime::TouchUp()});
  EXPECT_EQ(_clicks.Calls["OnClickStart"], 1);
  _ui.Frame();
  _ui.Frame();
  EXPECT_EQ(_clicks.Total(), 1);
}

TEST_F(ButtonTest, HiddenButtonsAndButtonsBelowHiddenObjectsTakeNoClicks) {
  GameObject& group = *_menu.Find("Group");
  GameObject& button = *_menu.Find("Group/Hidden");
  struct Case {
    bool GroupShown, ButtonShown;
    int Expected;
  };
  // A button is shown only if it and its parent are both active, so one false is enough to stop
  // the click.
  for (const Case& test : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
    _clicks.Calls.clear();
    group.SetActive(test.GroupShown);
    button.SetActive(test.ButtonShown);
    _ui.Tap(kHidden);
    EXPECT_EQ(_clicks.Calls["OnClickHidden"], test.Expected)
        << "group " << test.GroupShown << ", button " << test.ButtonShown;
    // The lookup by handler must agree with the tap: it finds a centre exactly when the button can
    // be clicked.
    EXPECT_EQ(Centre("OnClickHidden").has_value(), test.Expected == 1);
  }
}

TEST_F(ButtonTest, AButtonHiddenWhileHeldDoesNotFire) {
  _ui.Frame({TestRuntime::TouchDown(kHidden)});
  _menu.Find("Group")->SetActive(false);
  _ui.Frame({TestRuntime::TouchUp()});
  // Shown again after the release was handled. The old press must not come back to life in the
  // next frame.
  _menu.Find("Group")->SetActive(true);
  _ui.Frame();
  EXPECT_EQ(_clicks.Total(), 0);
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableTakesNoClicks) {
  ButtonAt("Start").Interactable = false;
  _ui.Tap(kStart);
  EXPECT_EQ(_clicks.Total(), 0);
  // A button that is not interactable is also left out of the lookup, so TestRuntime::Press would
  // return false for it.
  EXPECT_FALSE(Centre("OnClickStart"));
}

TEST_F(ButtonTest, APopupOverAButtonTakesTheClick) {
  _menu.Find("Popup")->SetActive(true);
  _ui.Tap(kStart);
  EXPECT_EQ(_clicks.Calls, (Calls{{"OnClickPopup", 1}}));
  _menu.Find("Popup")->SetActive(false);
  _ui.Tap(kStart);
  // The counts were not cleared, so the popup's click from the first tap is still there beside
  // Start's.
  EXPECT_EQ(_clicks.Calls, (Calls{{"OnClickPopup", 1}, {"OnClickStart", 1}}));
}

TEST_F(ButtonTest, TheCanvasDrawnLastTakesTheClickUnlessSortedBelow) {
  // A second copy of the same menu puts its Start button exactly over the first, so the order of
  // the canvases alone decides.
  GameObject& second = _ui.Rt.Instantiate("UI/Menu");
  ClickCounter& secondClicks = *second.GetComponent<ClickCounter>();
  _ui.Tap(kStart);
  EXPECT_EQ(_clicks.Total(), 0);
  EXPECT_EQ(secondClicks.Total(), 1);
  // Raises the older canvas above the newer one, which turns the result round: the second counter
  // stays at 1.
  _menu.GetComponent<Canvas>()->SortOrder = 1;
  _ui.Tap(kStart);
  EXPECT_EQ(_clicks.Total(), 1);
  EXPECT_EQ(secondClicks.Total(), 1);
}

// Layers: the 400-wide Start button spans pixels 440..840; over it, from the left, an opaque
// panel (450..530), a mark that lets presses through (540..600) under the panel's caption
// (text), a clear image around the centre (600..680) and Start's own icon (740..840).
TEST(ButtonLayersTest, APressGoesToTheTopmostWidgetUnderThePointer) {
  struct Case {
    const char* Name;
    glm::vec2 At;
    bool PanelShown;
    int Presses;
  };
  const Case cases[] = {
      {"under an opaque panel", {490, 360}, true, 0},
      {"the panel hidden", {490, 360}, false, 1},
      {"under a mark and a caption that let presses through", {570, 360}, true, 1},
      {"under a fully clear image", {640, 360}, true, 1},
      {"on the button's own icon", {790, 360}, true, 1},
      {"beside the button", {900, 360}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new runtime for each case, so its counter starts from zero.
    TestRuntime ui{UiSetup()};
    GameObject& layers = ui.Rt.Instantiate("UI/Layers");
    layers.Find("Panel")->SetActive(c.PanelShown);
    ui.Tap(c.At);
    EXPECT_EQ(layers.GetComponent<ClickCounter>()->Calls["OnClickStart"], c.Presses);
  }
}

TEST(ButtonLayersTest, ADisabledButtonOverAnotherTakesThePressAndFiresNothing) {
  TestRuntime ui{UiSetup()};
  GameObject& menu = ui.Rt.Instantiate("UI/Menu");
  menu.Find("Popup")->SetActive(true);
  // The disabled Close button still covers Start. It takes the press without firing, and the press
  // does not fall through to the button below.
  menu.Find("Popup/Close")->GetComponent<Button>()->Interactable = false;
  ui.Tap(kStart);
  EXPECT_EQ(menu.GetComponent<ClickCounter>()->Total(), 0);
}

TEST(ButtonLayersTest, CanPressOnlyWhatATapWouldReach) {
  TestRuntime ui{UiSetup()};
  GameObject& layers = ui.Rt.Instantiate("UI/Layers");
  UiSystem& system = *ui.Rt.Find<UiSystem>();
  // Start's centre (640, 360) lies under the clear image: reachable until it is drawn.
  EXPECT_TRUE(system.CanPress("OnClickStart"));
  // With full alpha the image is drawn, and from then on it blocks the press that went through it
  // while clear.
  layers.Find("Glass")->GetComponent<Image>()->Color.a = 1.0f;
  EXPECT_FALSE(system.CanPress("OnClickStart"));
  // A handler no button is bound to gives false rather than an error.
  EXPECT_FALSE(system.CanPress("OnClickNowhere"));
}

struct ScreenCase {
  int Width, Height;
  glm::vec2 Start, Corner;
};

TEST_F(ButtonTest, ButtonsFollowTheCanvasScaledIntoTheWindow) {
  // The corner button is anchored to the top-right corner: it keeps to the window's corner
  // whatever the window's shape.
  const std::vector<ScreenCase> cases = {
      {1280, 720, {640, 360}, {1230, 25}},  {1920, 1080, {960, 540}, {1845, 37.5f}},
      {1920, 720, {960, 360}, {1870, 25}},   // wider than the canvas
      {1280, 1024, {640, 512}, {1230, 25}},  // taller
      {640, 360, {320, 180}, {615, 12.5f}},
  };
  // The scale is the smaller of width / 1280 and height / 720. At 1920x1080 it is 1.5, so the
  // corner centre, 50 units from the right edge, lies at 1920 - 75 = 1845 and 25 * 1.5 = 37.5
  // down. At 1920x720 it is 1, giving 1920 - 50 = 1870.
  for (const ScreenCase& test : cases) {
    const std::string size = std::to_string(test.Width) + "x" + std::to_string(test.Height);
    _ui.SetScreen(test.Width, test.Height);
    // No frame runs between SetScreen and this lookup, so the centre has to follow from the
    // current screen size.
    const auto start = Centre("OnClickStart");
    const auto corner = Centre("OnClickCorner");
    ASSERT_TRUE(start && corner) << size;
    EXPECT_NEAR(start->x, test.Start.x, 1e-3f) << size;
    EXPECT_NEAR(start->y, test.Start.y, 1e-3f) << size;
    EXPECT_NEAR(corner->x, test.Corner.x, 1e-3f) << size;
    EXPECT_NEAR(corner->y, test.Corner.y, 1e-3f) << size;

    _clicks.Calls.clear();
    _ui.Tap(test.Corner);
    EXPECT_EQ(_clicks.Calls, (Calls{{"OnClickCorner", 1}})) << size;
    // Where the corner button is at 1280x720 it is only there at sizes that put it there.
    _clicks.Calls.clear();
    _ui.Tap(kCorner);
    // At 1920x720 the corner button spans 1820..1920, so a tap at 1230 misses it. At 1280x1024 the
    // scale is 1 and the width unchanged, so the old place still hits.
    EXPECT_EQ(_clicks.Calls["OnClickCorner"], test.Corner == kCorner) << size;
  }
}

TEST_F(ButtonTest, AScriptedPressTapsTheButtonBoundToTheHandler) {
  // Not the canvas size, so the script has to find the button at its scaled place.
  _ui.SetScreen(1920, 1080);
  _ui.Pump->SetScript(InputScript::Parse("2 press OnClickCorner\n", "test script"));
  _ui.Frame();
  _ui.Frame();
  EXPECT_EQ(_clicks.Total(), 0);  // down in frame 2, up in frame 3
  _ui.Frame();
  EXPECT_EQ(_clicks.Calls, (Calls{{"OnClickCorner", 1}}));
}

TEST_F(ButtonTest, AHandlerSetInCodeThatDoesNotExistIsOneLogLinePerPress) {
  // Set after the template was built, so the name is looked up when the button is pressed and not
  // while loading.
  ButtonAt("Start").Handler = "OnClickNowhere";
  _ui.Tap(kStart);
  std::size_t mentions = 0;
  // Counts the lines instead of asking whether there is one, so a message logged twice for the
  // same press fails.
  for (const std::string& line : _ui.Rt.GetLog().Lines())
    mentions += line.find("OnClickNowhere") != std::string::npos;
  EXPECT_EQ(mentions, 1u);
  EXPECT_EQ(_clicks.Total(), 0);
}

TEST_F(ButtonTest, AHandlerThatThrowsIsLoggedAndTheNextPressStillWorks) {
  ButtonAt("Start").Handler = "OnClickThrow";
  _ui.Tap(kStart);
  EXPECT_TRUE(
      _ui.Rt.GetLog().Contains("Button \"Menu/Start\": OnClickThrow failed: the pilot is asleep"));
  // The same button is used again, which shows that the exception left no press or held state
  // behind.
  ButtonAt("Start").Handler = "OnClickStart";
  _ui.Tap(kStart);
  EXPECT_EQ(_clicks.Calls, (Calls{{"OnClickStart", 1}}));
}

TEST_F(ButtonTest, AHandlerMayDestroyTheScreenItsButtonIsOn) {
  ButtonAt("Start").Handler = "OnClickClose";
  // Two fingers come up on it in the same frame: the second finds nothing left.
  _ui.Frame({TestRuntime::TouchDown(kStart, 1), TestRuntime::TouchDown(kStart, 2)});
  // The first release runs a handler that destroys the menu while the second is still waiting in
  // the same frame. Anything remembered about the button under finger 2 must be given up by then.
  _ui.Frame({TestRuntime::TouchUp(1), TestRuntime::TouchUp(2)});
  _ui.Frame();
  EXPECT_TRUE(_ui.Rt.GetScene().Roots().empty());
  EXPECT_FALSE(Centre("OnClickStart"));
}

// Opens the menu's popup, whose Close button lies over Start.
class PopupOpener : public Component, public ClickHandlers {
 public:
  int Opens = 0;
  void DescribeHandlers(HandlerList& handlers) override {
    // Shows the popup straight from the handler, in the middle of the frame's input, so events
    // still to come in that frame meet a changed screen.
    handlers.Add("OnClickOpen", [this] {
      ++Opens;
      GetGameObject().Find("Popup")->SetActive(true);
    });
  }
};

TEST_F(ButtonTest, AReleaseAfterAPressInTheSameFrameLandsOnWhatThePressShowed) {
  // Added to the menu after it was built; its handler must still be found when Start is pressed.
  auto& opener = _menu.AddComponent<PopupOpener>();
  ButtonAt("Start").Handler = "OnClickOpen";
  _ui.Frame({TestRuntime::TouchDown(kStart, 1), TestRuntime::TouchDown(kStart, 2)});
  // The first finger opens the popup; the second then comes up on Close, not on Start.
  _ui.Frame({TestRuntime::TouchUp(1), TestRuntime::TouchUp(2)});
  EXPECT_EQ(opener.Opens, 1);
  // The second finger went down on Start and came up on Close. Neither button got both halves of a
  // click, so nothing more fires.
  EXPECT_EQ(_clicks.Total(), 0);
}

TEST(ButtonTemplateTest, AMisspeltHandlerIsATemplateErrorNamingThePlace) {
  TestRuntime ui{UiSetup()};
  try {
    ui.Rt.Instantiate("UI/MissingHandler");
    FAIL() << "expected a template error";
  } catch (const TemplateError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("MissingHandler"), std::string::npos) << message;
    // The place is given as a path from the template's root: the first child's second component,
    // both counted from 0.
    EXPECT_NE(message.find("/children/0/components/1/"), std::string::npos) << message;
    EXPECT_NE(message.find("\"OnClickStrat\""), std::string::npos) << message;
    EXPECT_NE(message.find("OnClickStart"), std::string::npos) << message;  // what there is
  }
  // The failed template leaves no half-built object in the scene.
  EXPECT_TRUE(ui.Rt.GetScene().Roots().empty());
}

}  // namespace
}  // namespace engine
