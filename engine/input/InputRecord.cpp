/*
 * Collects a run's steps, screens and events by frame and turns them into script text. BeginFrame
 * sets the current frame and Add files events under it, so BeginFrame has to come first. Text
 * walks the frames in blocks of kFramesPerLine: a steps line for each, then the screens and events
 * due before the block's end, merged from two lists. The wording of the lines has to stay in step
 * with what InputScript::Parse accepts.
 */
#include "engine/input/InputRecord.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/FrameStepCodes.h"

namespace engine {

namespace {

// A frame-times line covers this many frames: short lines, a record still read at a glance.
constexpr std::uint64_t kFramesPerLine = 120;

// Nine significant digits read back as the same float, so a replay touches the same pixel.
// (The browser's library has no float to_chars.)
std::string Number(float value) {
  // The longest results, such as -1.23456789e-38, take 15 characters and the closing zero.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string Position(glm::vec2 at) {
  return Number(at.x) + " " + Number(at.y);
}

const char* ButtonName(MouseButton button) {
  return button == MouseButton::Left ? "left" : "right";
}

// Gives the part of a script line after the frame number, in the words ParseStep reads. Releases
// carry no position, because Input::Apply takes the last one it knows.
std::string Line(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  const std::string finger = std::to_string(e.Id);
  switch (e.Type) {
    case Kind::TouchDown:
      return "touch-down " + finger + " " + Position(e.Position);
    case Kind::TouchMove:
      return "touch-move " + finger + " " + Position(e.Position);
    case Kind::TouchUp:
      return "touch-up " + finger;
    case Kind::MouseDown:
      return std::string("mouse-down ") + ButtonName(e.Button) + " " + Position(e.Position);
    case Kind::MouseMove:
      return "mouse-move " + Position(e.Position);
    case Kind::MouseUp:
      return std::string("mouse-up ") + ButtonName(e.Button);
    case Kind::KeyDown:
      return "key-down " + e.Key;
    case Kind::KeyUp:
      return "key-up " + e.Key;
    case Kind::FocusLost:
      return "focus-lost";
    case Kind::FocusGained:
      return "focus-gained";
  }
  return {};
}

// Within what a script may say, so a record always reads back.
ScreenSize Readable(ScreenSize screen) {
  // The same limits as LineParser's ScreenSide and Inset: a width of 0 becomes 1, an inset of -5
  // becomes 0.
  const auto side = [](int value) { return std::clamp(value, 1, 16384); };
  const auto inset = [](int value) { return std::clamp(value, 0, 16384); };
  screen.Width = side(screen.Width);
  screen.Height = side(screen.Height);
  // Negated so that a NaN ratio, which fails every comparison, becomes 1 as well.
  if (!(screen.PixelRatio > 0.0f) || screen.PixelRatio > 16.0f) screen.PixelRatio = 1.0f;
  screen.Safe = {inset(screen.Safe.Left), inset(screen.Safe.Top), inset(screen.Safe.Right),
                 inset(screen.Safe.Bottom)};
  return screen;
}

bool Same(const ScreenSize& a, const ScreenSize& b) {
  return a.Width == b.Width && a.Height == b.Height && a.PixelRatio == b.PixelRatio &&
         a.Safe.Left == b.Safe.Left && a.Safe.Top == b.Safe.Top && a.Safe.Right == b.Safe.Right &&
         a.Safe.Bottom == b.Safe.Bottom;
}

std::string ScreenLine(const ScreenSize& s) {
  return "screen " + std::to_string(s.Width) + " " + std::to_string(s.Height) + " " +
         Number(s.PixelRatio) + " " + std::to_string(s.Safe.Left) + " " +
         std::to_string(s.Safe.Top) + " " + std::to_string(s.Safe.Right) + " " +
         std::to_string(s.Safe.Bottom);
}

}  // namespace

void InputRecord::BeginFrame(std::uint64_t frame, int steps, const ScreenSize& given) {
  // Frame 0 and frames already passed change nothing, and events go on counting to the last new
  // frame.
  if (frame <= _frameSteps.size()) return;
  // Skipped frames get 0 steps: after frames 1 and 4 the list has four entries, with 0 for frames
  // 2 and 3.
  _frameSteps.resize(frame, 0);
  _frameSteps[frame - 1] = static_cast<std::uint8_t>(std::clamp(steps, 0, FrameTime::kMaxSteps));
  const ScreenSize screen = Readable(given);
  // Compared in its readable form, since that is what is stored; a NaN ratio would otherwise
  // differ from itself and add an entry every frame.
  if (_screens.empty() || !Same(_screens.back().Size, screen)) _screens.push_back({frame, screen});
  _frame = frame;
}

void InputRecord::Add(const InputEvent& event) {
  // Events before the first BeginFrame are dropped, as a script has no frame 0 to put them in.
  if (_frame > 0) _events.push_back({_frame, event});
}

std::string InputRecord::Text(std::uint64_t seed, const std::string& dataHash,
                              std::uint64_t lastFrame,
                              const std::map<std::string, std::string>& appOptions) const {
  std::string text = "# a record of a run: --input plays it again\nseed " + std::to_string(seed) +
                     "\ndata " + dataHash + "\n";
  for (const auto& [name, value] : appOptions)
    text += "option " + name + (value.empty() ? "" : " " + value) + "\n";
  const auto frameLine = [](std::uint64_t frame, const std::string& rest) {
    return std::to_string(frame) + " " + rest + "\n";
  };
  auto screen = _screens.begin();
  auto event = _events.begin();
  for (std::uint64_t first = 1; first <= lastFrame; first += kFramesPerLine) {
    // One past the block's last frame: with a lastFrame of 250 the blocks are 1-120, 121-240 and
    // 241-250.
    const std::uint64_t end = std::min(lastFrame + 1, first + kFramesPerLine);
    std::string codes;
    // Frames after the last one begun are written as 0 steps, so the codes reach lastFrame without
    // a gap.
    for (std::uint64_t frame = first; frame < end; ++frame)
      codes.push_back(StepsCode(frame <= _frameSteps.size() ? _frameSteps[frame - 1] : 0));
    text += frameLine(first, "steps " + codes);
    // Within the frames, each in frame order; a frame's screen before its events.
    while (true) {
      const bool screenDue = screen != _screens.end() && screen->Frame < end;
      // Since end never goes beyond lastFrame + 1, events of later frames are never due and stay
      // out of the text.
      const bool eventDue = event != _events.end() && event->Frame < end;
      if (screenDue && (!eventDue || screen->Frame <= event->Frame)) {
        // The first screen holds from the start: frames before the first step show no play.
        const std::uint64_t from = screen == _screens.begin() ? 1 : screen->Frame;
        text += frameLine(from, ScreenLine(screen->Size));
        ++screen;
      } else if (eventDue) {
        text += frameLine(event->Frame, Line(event->What));
        ++event;
      } else {
        break;
      }
    }
  }
  return text;
}

}  // namespace engine
