/*
 * Turns the argument list into an Options value and builds the help text. ParseCommandLine walks
 * the arguments once, left to right; an option that needs a value pulls it from the same reader,
 * and the small Parse functions turn that text into checked numbers, sizes and insets. The first
 * bad argument throws CommandLineError, so no half-filled Options come back. App options are
 * matched by name and kept as text.
 */
#include "engine/shell/CommandLine.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Keeps a reference to the argument list and hands out references into it, so the list must
// outlive the reader and stay unchanged meanwhile.
class ArgReader {
 public:
  explicit ArgReader(const std::vector<std::string>& args) : _args(args) {}

  bool Done() const { return _next >= _args.size(); }
  // Has no bounds check: call it only while Done() is false, as Value and the parsing loop do.
  const std::string& Take() { return _args[_next++]; }
  // Whatever comes next is the value, even if it starts with dashes: "--data --headless" gives the
  // folder "--headless" and leaves the flag unset.
  const std::string& Value(const std::string& option) {
    if (Done()) throw CommandLineError(option + ": a value is missing");
    return Take();
  }

 private:
  const std::vector<std::string>& _args;
  std::size_t _next = 0;
};

template <class Number>
Number ParseNumber(const std::string& option, const std::string& text, const char* what) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: for "12px" from_chars stops at the p, so ptr is not end. A
  // number too large for the type sets error, and so does a minus sign for an unsigned one.
  if (error != std::errc() || ptr != end || text.empty())
    throw CommandLineError(option + ": \"" + text + "\" is not " + what);
  return value;
}

std::uint64_t ParseFrame(const std::string& option, const std::string& text) {
  const auto frame = ParseNumber<std::uint64_t>(option, text, "a frame number");
  // The runtime raises its frame count before it plays a frame, so the first frame is 1 and a
  // request for 0 would never match.
  if (frame == 0) throw CommandLineError(option + ": frames are numbered from 1");
  return frame;
}

FrameFile ParseFrameFile(const std::string& option, const std::string& text) {
  // Split at the first colon, so the file name may hold more of them: "12:a:b.json" is frame 12
  // and file "a:b.json". An empty name is refused here, an empty frame number by ParseNumber.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size())
    throw CommandLineError(option + ": \"" + text + "\" is not FRAME:FILE");
  return {ParseFrame(option, text.substr(0, colon)), text.substr(colon + 1)};
}

void ParseSize(const std::string& option, const std::string& text, Options& options) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) throw CommandLineError(option + ": \"" + text + "\" is not WxH");
  options.Width = ParseNumber<int>(option, text.substr(0, x), "a width in pixels");
  options.Height = ParseNumber<int>(option, text.substr(x + 1), "a height in pixels");
  if (options.Width < 16 || options.Height < 16 || options.Width > 16384 || options.Height > 16384)
    throw CommandLineError(option + ": " + text + " is outside 16x16 to 16384x16384");
}

float ParsePixelRatio(const std::string& option, const std::string& text) {
  const float ratio = ParseNumber<float>(option, text, "a number of pixels per point");
  // Written as a negated range so that NaN, which from_chars can read and which fails both
  // comparisons, is refused too.
  if (!(ratio >= 0.5f && ratio <= 8.0f))
    throw CommandLineError(option + ": " + text + " is outside 0.5 to 8");
  return ratio;
}

SafeInsets ParseSafeArea(const std::string& option, const std::string& text) {
  int insets[4] = {};
  std::size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The last edge takes all the remaining text, so a fifth number fails to parse: "1,2,3,4,5"
    // leaves "4,5" for the fourth.
    const std::size_t comma = i < 3 ? text.find(',', start) : text.size();
    if (comma == std::string::npos)
      throw CommandLineError(option + ": \"" + text + "\" is not LEFT,TOP,RIGHT,BOTTOM");
    insets[i] = ParseNumber<int>(option, text.substr(start, comma - start), "a number of pixels");
    if (insets[i] < 0 || insets[i] > 16384)
      throw CommandLineError(option + ": " + text + " has an edge outside 0 to 16384 pixels");
    start = comma + 1;
  }
  return {insets[0], insets[1], insets[2], insets[3]};
}

const AppOption* FindAppOption(const AppInfo& app, const std::string& name) {
  for (const AppOption& option : app.Options) {
    if (option.Name == name) return &option;
  }
  return nullptr;
}

// "  --name VALUE" padded to the column where the help starts.
std::string UsageLine(const std::string& option, const std::string& help) {
  constexpr std::size_t kHelpColumn = 24;
  std::string line = "  " + option;
  // "  --level N" has 11 characters and gets 13 spaces; a line of 24 or more still gets one, so it
  // can't run into its help.
  line.append(line.size() < kHelpColumn ? kHelpColumn - line.size() : 1, ' ');
  return line + help + "\n";
}

}  // namespace

std::optional<std::string> Options::Value(const std::string& appOption) const {
  const auto found = Given.find(appOption);
  if (found == Given.end()) return std::nullopt;
  return found->second;
}

// The first element is already read as an option, so args must not hold the program's name. Engine
// names are compared before the app's, so an app option that shares one never takes effect. When
// an option is repeated the last value stays, except that dumps and screenshots add up. --help
// does not end the parsing: a bad option after it still throws.
Options ParseCommandLine(const std::vector<std::string>& args, const AppInfo& app) {
  Options options;
  options.App = app;
  ArgReader reader(args);
  while (!reader.Done()) {
    const std::string option = reader.Take();
    if (option == "--headless") {
      options.Headless = true;
    } else if (option == "--frames") {
      options.Frames = ParseFrame(option, reader.Value(option));
    } else if (option == "--dt") {
      const std::string& text = reader.Value(option);
      const float dt = ParseNumber<float>(option, text, "a number of seconds");
      // The comparison refuses NaN and isfinite refuses infinity; from_chars can read both.
      if (!(dt > 0.0f) || !std::isfinite(dt))
        throw CommandLineError(option + ": " + text + " is not a positive number of seconds");
      options.Dt = dt;
      options.DtGiven = true;
    } else if (option == "--seed") {
      options.Seed = ParseNumber<std::uint64_t>(option, reader.Value(option), "a whole number");
    } else if (option == "--size") {
      ParseSize(option, reader.Value(option), options);
    } else if (option == "--pixel-ratio") {
      options.PixelRatio = ParsePixelRatio(option, reader.Value(option));
    } else if (option == "--safe-area") {
      options.SafeArea = ParseSafeArea(option, reader.Value(option));
    } else if (option == "--data") {
      options.DataFolder = reader.Value(option);
    } else if (option == "--input") {
      options.InputFile = reader.Value(option);
    } else if (option == "--replay") {
      options.Replay = reader.Value(option);
    } else if (option == "--record") {
      options.RecordFile = reader.Value(option);
    } else if (option == "--log") {
      options.LogFile = reader.Value(option);
    } else if (option == "--trace") {
      options.TraceFile = reader.Value(option);
    } else if (option == "--dump") {
      options.Dumps.push_back(ParseFrameFile(option, reader.Value(option)));
    } else if (option == "--screenshot") {
      options.Screenshots.push_back(ParseFrameFile(option, reader.Value(option)));
    } else if (option == "--render-all") {
      options.RenderAll = true;
    } else if (option == "--help" || option == "-h") {
      options.Help = true;
    } else if (const AppOption* own = FindAppOption(app, option)) {
      // A flag must not call Value, which would swallow the next argument.
      options.Given[option] = own->ValueName.empty() ? std::string() : reader.Value(option);
    } else {
      throw CommandLineError(option + ": unknown option (see --help)");
    }
  }
  return options;
}

std::string Usage(const AppInfo& app) {
  std::string usage = "usage: " + app.Command + " [options]\n";
  usage +=
      "  --headless            no window; fixed frame time\n"
      "  --frames N            stop after frame N\n"
      "  --dt S                frame time (default: 1/60 headless, the clock in a window)\n"
      "  --seed N              seed of the random generator (default: from the clock)\n"
      "  --size WxH            window / screen size in pixels (default 1280x720)\n"
      "  --pixel-ratio R       device pixels per point (default: the display's, else 1)\n"
      "  --safe-area L,T,R,B   pixels at each edge kept clear (notch, home bar)\n"
      "  --data DIR            data folder\n"
      "  --input FILE          scripted input, or a record of a run\n"
      "  --record FILE         the run's record, to play again with --input or --replay\n"
      "  --replay LINK|FILE    play a shared run again: a replay link, or a file of one or a "
      "record\n"
      "  --log FILE            every log line (- for standard output)\n"
      "  --trace FILE          JSON lines of states, transits and events (- for standard "
      "output)\n"
      "  --dump F:FILE         the scene as JSON after frame F\n"
      "  --screenshot F:FILE   the picture of frame F as PNG\n"
      "  --render-all          headless: draw every frame in software (benchmarks)\n";
  for (const AppOption& option : app.Options) {
    const std::string name =
        option.ValueName.empty() ? option.Name : option.Name + " " + option.ValueName;
    usage += UsageLine(name, option.Help);
  }
  return usage;
}

}  // namespace engine
