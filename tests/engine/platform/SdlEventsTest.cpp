/*
 * Fills in SDL events by hand and checks what TranslateEvent makes of them for a given drawing
 * size, so no window is opened. Touches, mouse buttons and window events come out as input events
 * with positions in drawn pixels or as focus changes, and an event of no interest gives an empty
 * result.
 */
#include "engine/platform/SdlEvents.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event Window(SDL_WindowEventID what) {
  // SDL_Event is a union, so the type must match the member that is filled in.
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  return event;
}

TEST(SdlEventsTest, TouchesArriveInDrawnPixelsWithTheirFinger) {
  const auto down = TranslateEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), 2560, 1440);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->Type, Kind::TouchDown);
  EXPECT_EQ(down->Id, 7);
  // 0.25 * 2560 = 640 across and 0.5 * 1440 = 720 down.
  EXPECT_FLOAT_EQ(down->Position.x, 640.0f);
  EXPECT_FLOAT_EQ(down->Position.y, 720.0f);
  EXPECT_EQ(TranslateEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), 2560, 1440)->Type,
            Kind::TouchMove);
  EXPECT_EQ(TranslateEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), 2560, 1440)->Type, Kind::TouchUp);
}

TEST(SdlEventsTest, MouseIsScaledToDrawnPixelsAndTouchMadeMouseIsDropped) {
  // Mouse positions are in window units, so the scale of 2 turns (100, 50) into (200, 100).
  const auto press =
      TranslateEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 50), 2560, 1440, {2.0f, 2.0f});
  ASSERT_TRUE(press);
  EXPECT_EQ(press->Type, Kind::MouseDown);
  EXPECT_FLOAT_EQ(press->Position.x, 200.0f);
  EXPECT_FLOAT_EQ(press->Position.y, 100.0f);
  // SDL can make a mouse event out of a touch and marks it with this id. Passing it on would
  // report the same press twice.
  EXPECT_FALSE(TranslateEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 100, 50), 2560,
                              1440, {2.0f, 2.0f}));
}

TEST(SdlEventsTest, BackgroundAndForegroundBecomeFocusChanges) {
  struct Case {
    SDL_WindowEventID What;
    std::optional<Kind> Expected;
  };
  // Hiding counts as losing focus and showing as gaining it, while a mere move must give nothing.
  const std::vector<Case> cases{
      {SDL_WINDOWEVENT_FOCUS_LOST, Kind::FocusLost},
      {SDL_WINDOWEVENT_FOCUS_GAINED, Kind::FocusGained},
      {SDL_WINDOWEVENT_HIDDEN, Kind::FocusLost},
      {SDL_WINDOWEVENT_SHOWN, Kind::FocusGained},
      {SDL_WINDOWEVENT_MOVED, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto input = TranslateEvent(Window(c.What), 1280, 720);
    // Once both are known to be filled or both empty, the check on input below also guards
    // *c.Expected.
    ASSERT_EQ(input.has_value(), c.Expected.has_value()) << static_cast<int>(c.What);
    if (input) {
      EXPECT_EQ(input->Type, *c.Expected) << static_cast<int>(c.What);
    }
  }
}

}  // namespace
}  // namespace engine
