/*
 * Reads an input script into steps, screens and step counts by frame, and answers what a given
 * frame holds. Load hands the text from ReadText to Parse, which sends each line on by its first
 * words: headers to ParseHeader, step counts to AddFrameSteps, screens to LineParser::Screen and
 * the rest to ParseStep. A script with timed frames is a record, and CheckRecord holds it to
 * stricter rules once all its lines are read. Input that breaks a rule throws InputScriptError
 * with the place in its message.
 */
#include "engine/input/InputScript.h"

#include "engine/input/FrameStepCodes.h"
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>

namespace engine {

namespace {

// The words of a line, between runs of white space (as the C locale knows it).
std::vector<std::string> Words(std::string_view line) {
  // Counting \r as space lets files with CRLF line ends read the same.
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  std::vector<std::string> words;
  for (std::size_t start = line.find_first_not_of(kSpace); start != std::string_view::npos;) {
    // For the last word find_first_of gives npos, which min turns into the line's end.
    const std::size_t end = std::min(line.find_first_of(kSpace, start), line.size());
    words.emplace_back(line.substr(start, end - start));
    start = line.find_first_not_of(kSpace, end);
  }
  return words;
}

// The whole text has to be the number: for "12px" from_chars reads 12 but stops before the end, so
// it is refused. Leading blanks, a plus sign and values too large for the type fail as well.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

// Reads the words of one line: word 0 is the frame, word 1 the verb, and arguments count from word
// 2. It needs at least two words, which Parse makes sure of. Arg does not check its index, so the
// number of words has to be checked first.
class LineParser {
 public:
  LineParser(std::vector<std::string> words, std::string where)
      : _words(std::move(words)), _where(std::move(where)) {}

  // Being noreturn lets Button end in a call to it without returning a value.
  [[noreturn]] void Fail(const std::string& what) const {
    throw InputScriptError(_where + ": " + what);
  }
  void ExpectArgs(std::size_t count, const char* usage) const {
    // The 2 stands for the frame and the verb: "5 touch-up 1" has three words for a count of 1.
    if (_words.size() != count + 2) Fail(std::string("expected \"F ") + usage + "\"");
  }
  std::uint64_t Frame() const {
    std::uint64_t frame = 0;
    // The type is unsigned, so "-1" already fails to parse; 0 needs its own test.
    if (!ParseNumber(_words[0], frame) || frame == 0)
      Fail("frame \"" + _words[0] + "\" is not a frame number (1 or more)");
    return frame;
  }
  const std::string& Verb() const { return _words[1]; }
  const std::string& Arg(std::size_t i) const { return _words[i + 2]; }
  float Coordinate(std::size_t i) const {
    float value = 0;
    // from_chars reads "nan" and "inf", which no place on a screen is.
    if (!ParseNumber(Arg(i), value) || !std::isfinite(value))
      Fail("\"" + Arg(i) + "\" is not a finite number");
    return value;
  }
  long long Finger(std::size_t i) const {
    long long value = 0;
    if (!ParseNumber(Arg(i), value)) Fail("finger id \"" + Arg(i) + "\" is not a whole number");
    return value;
  }
  int ScreenSide(std::size_t i) const {
    int value = 0;
    if (!ParseNumber(Arg(i), value) || value < 1 || value > 16384)
      Fail("screen side \"" + Arg(i) + "\" is not 1 to 16384 pixels");
    return value;
  }
  ScreenSize Screen() const {
    const std::size_t args = _words.size() - 2;
    // Three lengths are valid, so ExpectArgs does not fit: the size alone, with a ratio, or with a
    // ratio and all four insets. What is left out keeps the default of ScreenSize.
    if (args != 2 && args != 3 && args != 7) Fail("expected \"F screen W H [RATIO [L T R B]]\"");
    ScreenSize screen;
    screen.Width = ScreenSide(0);
    screen.Height = ScreenSide(1);
    if (args >= 3) {
      // The negated test refuses "nan", which from_chars accepts; "inf" falls to the upper limit.
      if (!ParseNumber(Arg(2), screen.PixelRatio) || !(screen.PixelRatio > 0.0f) ||
          screen.PixelRatio > 16.0f)
        Fail("pixel ratio \"" + Arg(2) + "\" is not above 0 and at most 16");
    }
    if (args == 7) screen.Safe = {Inset(3), Inset(4), Inset(5), Inset(6)};
    return screen;
  }
  int Inset(std::size_t i) const {
    int value = 0;
    if (!ParseNumber(Arg(i), value) || value < 0 || value > 16384)
      Fail("safe inset \"" + Arg(i) + "\" is not 0 to 16384 pixels");
    return value;
  }
  MouseButton Button(std::size_t i) const {
    if (Arg(i) == "left") return MouseButton::Left;
    if (Arg(i) == "right") return MouseButton::Right;
    Fail("mouse button \"" + Arg(i) + "\" is neither left nor right");
  }

 private:
  std::vector<std::string> _words;
  std::string _where;
};

// Turns one line into a step. Each branch checks the number of arguments before it reads any, and
// a verb without a branch fails the script.
ScriptedStep ParseStep(const LineParser& p) {
  using Kind = InputEvent::Kind;
  ScriptedStep step;
  InputEvent& e = step.Event;
  const std::string& verb = p.Verb();
  if (verb == "touch-down" || verb == "touch-move") {
    p.ExpectArgs(3, (verb + " ID X Y").c_str());
    e.Type = verb == "touch-down" ? Kind::TouchDown : Kind::TouchMove;
    e.Id = p.Finger(0);
    e.Position = {p.Coordinate(1), p.Coordinate(2)};
  } else if (verb == "touch-up") {
    p.ExpectArgs(1, "touch-up ID");
    e.Type = Kind::TouchUp;
    e.Id = p.Finger(0);
  } else if (verb == "mouse-down") {
    p.ExpectArgs(3, "mouse-down left|right X Y");
    e.Type = Kind::MouseDown;
    e.Button = p.Button(0);
    e.Position = {p.Coordinate(1), p.Coordinate(2)};
  } else if (verb == "mouse-move") {
    p.ExpectArgs(2, "mouse-move X Y");
    e.Type = Kind::MouseMove;
    e.Position = {p.Coordinate(0), p.Coordinate(1)};
  } else if (verb == "mouse-up") {
    p.ExpectArgs(1, "mouse-up left|right");
    e.Type = Kind::MouseUp;
    e.Button = p.Button(0);
  } else if (verb == "key-down" || verb == "key-up") {
    p.ExpectArgs(1, (verb + " NAME").c_str());
    e.Type = verb == "key-down" ? Kind::KeyDown : Kind::KeyUp;
    const std::optional<std::string> key = KeyNamed(p.Arg(0));
    if (!key) p.Fail("unknown key \"" + p.Arg(0) + "\"");
    // The event carries the name KeyNamed gives back, not the word in the script.
    e.Key = *key;
  } else if (verb == "focus-lost" || verb == "focus-gained") {
    p.ExpectArgs(0, verb.c_str());
    e.Type = verb == "focus-lost" ? Kind::FocusLost : Kind::FocusGained;
  } else if (verb == "press") {
    p.ExpectArgs(1, "press HANDLER");
    // A press names a handler where a touch has a finger and a place. The filled PressHandler is
    // what tells it from a real touch-down later on.
    e.Type = Kind::TouchDown;
    step.PressHandler = p.Arg(0);
  } else {
    p.Fail("unknown verb \"" + verb + "\"");
  }
  return step;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
  InputScript script;
  int lineNumber = 0;
  std::uint64_t lastFrame = 0;
  for (std::size_t start = 0; start < text.size();) {
    // When the last line has no newline, the text's end closes it; start then lands past the size
    // and the loop stops.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // A # starts a comment anywhere in a line, so no name or value can contain one.
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    const std::string where = source + ":" + std::to_string(lineNumber);
    if (words.size() < 2) throw InputScriptError(where + ": expected \"F verb ...\"");
    // Taken before the LineParser is made, because these lines have no frame number to read.
    if (words[0] == "seed" || words[0] == "data" || words[0] == "option") {
      script.ParseHeader(words, where);
      continue;
    }
    LineParser parser(std::move(words), where);
    const std::uint64_t frame = parser.Frame();
    // Only noted here, since it matters just for a record and a steps line may still follow. The
    // first such place is kept: frames 5, 3, 4 report 3 after 5.
    if (frame < lastFrame && !script._backwards)
      script._backwards = where + ": frame " + std::to_string(frame) + " comes after frame " +
                          std::to_string(lastFrame);
    // Keeps the highest frame so far, so one step back does not lower the mark for the lines after
    // it.
    lastFrame = std::max(lastFrame, frame);
    if (parser.Verb() == "steps") {
      parser.ExpectArgs(1, "steps CODES");
      script.AddFrameSteps(frame, parser.Arg(0), where);
    } else if (parser.Verb() == "screen") {
      // A second screen line for the same frame replaces the first, whereas steps of one frame add
      // up in line order.
      script._screens[frame] = parser.Screen();
    } else {
      ScriptedStep step = ParseStep(parser);
      step.Where = where;
      script._steps[frame].push_back(std::move(step));
    }
  }
  // Has to wait for the last line: a steps line further down may still time the frame of an
  // earlier event.
  if (script.TimedFrames() > 0) script.CheckRecord(source);
  return script;
}

// Handles the lines without a frame. Parse has made sure of two words, so words[1] can be read at
// once.
void InputScript::ParseHeader(const std::vector<std::string>& words, const std::string& where) {
  if (words[0] == "option") {
    // At most three words means that a value cannot contain spaces. A flag is kept with an empty
    // value, the form InputRecord::Text writes without one.
    if (words.size() > 3 || !words[1].starts_with("--") || _appOptions.contains(words[1]))
      throw InputScriptError(where + ": expected \"option --NAME [VALUE]\", once a name");
    _appOptions[words[1]] = words.size() == 3 ? words[2] : "";
    return;
  }
  if (words.size() != 2)
    throw InputScriptError(where + ": expected \"" + words[0] +
                           (words[0] == "seed" ? " N\"" : " HASH\""));
  if (words[0] == "seed") {
    std::uint64_t seed = 0;
    // A second seed line is refused even if it repeats the number.
    if (_seed || !ParseNumber(words[1], seed))
      throw InputScriptError(where + ": \"" + words[1] + "\" is not the one seed, a whole number");
    _seed = seed;
    return;
  }
  // Accepts 1 to 64 digits, lower case only.
  const bool hex = !words[1].empty() && words[1].size() <= 64 &&
                   words[1].find_first_not_of("0123456789abcdef") == std::string::npos;
  if (_dataHash || !hex)
    throw InputScriptError(where + ": \"" + words[1] + "\" is not the one data hash (hexadecimal)");
  _dataHash = words[1];
}

void InputScript::AddFrameSteps(std::uint64_t frame, const std::string& codes,
                                const std::string& where) {
  // Lines have to join without gap or overlap, because a frame's place in the list is its number:
  // after 120 codes from frame 1, the next line has to start at 121.
  if (frame != _frameSteps.size() + 1)
    throw InputScriptError(where + ": frame times must go on from frame " +
                           std::to_string(_frameSteps.size() + 1) + ", not start at frame " +
                           std::to_string(frame));
  for (char code : codes) {
    const std::optional<int> steps = StepsOfCode(code);
    if (!steps)
      throw InputScriptError(where + ": \"" + std::string(1, code) +
                             "\" is not a number of steps (0-9, a-k for 10-20)");
    _frameSteps.push_back(static_cast<std::uint8_t>(*steps));
  }
}

// A record that would play wrong is refused whole: one line naming the place.
void InputScript::CheckRecord(const std::string& source) const {
  if (_backwards) throw InputScriptError(*_backwards + ": a record's frames go forward");
  // Otherwise ScreenAt would have no answer for the first frames of the record.
  if (!_screens.empty() && _screens.begin()->first != 1)
    throw InputScriptError(source + ": a record names its screen from frame 1");
  // The fingers down at this point of the record, followed step by step so that each move or lift
  // has a touch-down before it.
  std::set<long long> down;
  for (const auto& [frame, steps] : _steps) {
    for (const ScriptedStep& step : steps) {
      if (frame > TimedFrames())
        throw InputScriptError(step.Where + ": frame " + std::to_string(frame) +
                               " is after the record's last timed frame, " +
                               std::to_string(TimedFrames()));
      const InputEvent& event = step.Event;
      // A press has no finger id from the script, so it must not count as putting one down.
      if (event.Type == InputEvent::Kind::TouchDown && step.PressHandler.empty())
        down.insert(event.Id);
      const bool moves =
          event.Type == InputEvent::Kind::TouchMove || event.Type == InputEvent::Kind::TouchUp;
      if (moves && !down.contains(event.Id))
        throw InputScriptError(step.Where + ": finger " + std::to_string(event.Id) +
                               " was never put down");
      // Removed only after the check above, so a lift needs a finger too, and a later move needs a
      // new touch-down.
      if (event.Type == InputEvent::Kind::TouchUp) down.erase(event.Id);
    }
  }
}

std::optional<int> InputScript::StepsOf(std::uint64_t frame) const {
  // No value means that the script does not time this frame, which differs from a timed frame of 0
  // steps.
  if (frame == 0 || frame > _frameSteps.size()) return std::nullopt;
  return _frameSteps[frame - 1];
}

std::optional<ScreenSize> InputScript::ScreenAt(std::uint64_t frame) const {
  // A screen holds until the next one: with screens at frames 1 and 50, frame 49 gets the first
  // and frame 50 the second. Before the first screen there is no answer.
  auto after = _screens.upper_bound(frame);
  if (after == _screens.begin()) return std::nullopt;
  return std::prev(after)->second;
}

// Needs the names of the bound handlers, which Parse does not have, so it is a separate call.
// Steps without a handler pass.
void InputScript::CheckPresses(const std::set<std::string>& bound) const {
  for (const auto& [frame, steps] : _steps) {
    for (const ScriptedStep& step : steps) {
      if (!step.PressHandler.empty() && !bound.contains(step.PressHandler))
        throw InputScriptError(step.Where + ": press " + step.PressHandler +
                               ": no button is bound to that handler");
    }
  }
}

namespace {

std::string TooLarge() {
  // Shifting by 20 bits turns bytes into MiB.
  return "larger than " + std::to_string(InputScript::kMaxScriptBytes >> 20) +
         " MiB, the limit of a script";
}

}  // namespace

InputScript InputScript::Load(const std::string& path) {
  return Parse(ReadText(path), path);
}

std::string InputScript::ReadText(const std::string& path) {
  // Only a regular file has an end: a folder reads as nothing, a device may never stop.
  std::error_code error;
  // With an error code given, status does not throw; a path it cannot look up counts as not
  // existing below.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) throw InputScriptError(path + ": cannot be read");
  if (!std::filesystem::is_regular_file(status))
    throw InputScriptError(path + ": not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // If the size cannot be found, reading goes on with the limit itself as the size.
  if (!error && size > kMaxScriptBytes) throw InputScriptError(path + ": " + TooLarge());
  // The pointer closes the file on every way out, the throws included. Mode "rb" keeps line ends
  // as they are in the file.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) throw InputScriptError(path + ": cannot be read");
  // One byte past the size found, so a file that grows while it is read is caught too.
  std::string text(std::min<std::uintmax_t>(error ? kMaxScriptBytes : size, kMaxScriptBytes) + 1,
                   '\0');
  // Cuts the buffer to the bytes really read, which drops the spare byte and its zero filling.
  text.resize(std::fread(text.data(), 1, text.size(), file.get()));
  if (std::ferror(file.get())) throw InputScriptError(path + ": cannot be read");
  if (text.size() > kMaxScriptBytes) throw InputScriptError(path + ": " + TooLarge());
  return text;
}

// Gives null for a frame without steps. The pointer leads into the script's own data, so it must
// not outlive the script.
const std::vector<ScriptedStep>* InputScript::StepsFor(std::uint64_t frame) const {
  auto it = _steps.find(frame);
  return it == _steps.end() ? nullptr : &it->second;
}

}  // namespace engine
