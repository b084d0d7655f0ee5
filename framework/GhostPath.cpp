/*
 * Keeps the path of a run as a "ghost": poses sampled at a fixed step interval, stored as text and
 * interpolated on playback. Record gathers the samples, SubmitGhostPath writes them to user
 * storage, ReadGhostPath brings them back for a matching seed, and At gives the pose for a step.
 * Formatting and parsing mirror each other line by line, so a change to one needs the same change
 * in the other. The parser accepts nothing but the exact layout, and a record it refuses counts as
 * no ghost.
 */
#include "framework/GhostPath.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/UserStorage.h"
#include "framework/BestTime.h"

namespace GameClient {

namespace {

constexpr const char* RECORD = "best-path";
constexpr float kPi = 3.14159265358979f;
constexpr float POSITION_UNIT = 100.0f;  // hundredths of a unit
constexpr float HEADING_UNIT = 1000.0f;  // thousandths of a radian
// Far beyond any run: ten minutes at top speed is under 4,000 units.
constexpr long MAX_COORDINATE = 10'000'000;

// Brings an angle into the range above -pi up to and including pi: 3.5 becomes about -2.783, and
// -pi itself becomes pi, so each direction has one value.
float WrappedAngle(float angle) {
  angle = std::remainder(angle, 2.0f * kPi);
  return angle <= -kPi ? angle + 2.0f * kPi : angle;
}

// Scales and rounds to a whole number: 1.237 with unit 100 gives 124. A non-finite value becomes
// 0, and the clamp comes before the rounding because lround has no defined result for a value
// outside the range of long.
long Kept(float value, float unit) {
  const float scaled = std::isfinite(value) ? value * unit : 0.0f;
  return std::lround(
      std::clamp(scaled, static_cast<float>(-MAX_COORDINATE), static_cast<float>(MAX_COORDINATE)));
}

// Reads the text line by line; each line's words are whole numbers or the header's names.
class Lines {
 public:
  explicit Lines(std::string_view text) : _text(text) {}

  std::optional<std::string_view> Next() {
    if (_text.empty()) return std::nullopt;
    const std::size_t end = _text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // every line ends: none is cut short
    const std::string_view line = _text.substr(0, end);
    _text.remove_prefix(end + 1);
    // Counts only lines handed out, so a message about a missing line carries the number of the
    // last one read.
    ++_number;
    return line;
  }
  bool AtEnd() const { return _text.empty(); }
  int Number() const { return _number; }

 private:
  std::string_view _text;
  int _number = 0;
};

template <class Number>
bool ReadNumber(std::string_view word, Number& value) {
  if (word.empty() || word.front() == '+') return false;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be consumed, so "12x" fails, as does a number too large for its type.
  return error == std::errc() && end == word.data() + word.size();
}

// "name value" with exactly one space.
std::optional<std::string_view> Field(const std::optional<std::string_view>& line,
                                      std::string_view name) {
  // The size test refuses an empty value. A second space would stay in the value, where the number
  // parsing rejects it.
  if (!line || line->size() <= name.size() + 1 || !line->starts_with(name) ||
      (*line)[name.size()] != ' ')
    return std::nullopt;
  return line->substr(name.size() + 1);
}

std::optional<GhostPose> ReadSample(std::string_view line) {
  long values[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t space = line.find(' ');
    // The third word is all that remains of the line, so a fourth number makes it unreadable. For
    // example, "120 -50 1571" gives position (1.2, -0.5) and heading 1.571.
    const std::string_view word = i < 2 ? line.substr(0, space) : line;
    if ((i < 2 && space == std::string_view::npos) || !ReadNumber(word, values[i]) ||
        std::labs(values[i]) > MAX_COORDINATE)
      return std::nullopt;
    if (i < 2) line.remove_prefix(space + 1);
  }
  // Pi in thousandths, 3141.59, rounds to 3142, the largest heading the formatter can write.
  if (std::labs(values[2]) > 3142) return std::nullopt;
  return GhostPose{{static_cast<float>(values[0]) / POSITION_UNIT,
                    static_cast<float>(values[1]) / POSITION_UNIT},
                   static_cast<float>(values[2]) / HEADING_UNIT};
}

}  // namespace

// Sample n belongs to step n * SAMPLE_STEPS. Steps between two samples are interpolated, the last
// sample is held for the rest of its interval, and after that, or with no samples, there is no
// pose.
std::optional<GhostPose> GhostPath::At(std::uint64_t step) const {
  const std::uint64_t index = step / SAMPLE_STEPS;
  if (index >= Samples.size()) return std::nullopt;
  const GhostPose& from = Samples[index];
  if (index + 1 == Samples.size()) return from;
  const GhostPose& to = Samples[index + 1];
  const float t = static_cast<float>(step % SAMPLE_STEPS) / static_cast<float>(SAMPLE_STEPS);
  // The short way round: from just under half a turn to just over it is a small turn.
  const float turn = WrappedAngle(to.Heading - from.Heading);
  // The sum can leave the range and is wrapped again: from 3.1 to -3.1 the turn is 0.083, and at t
  // = 0.9 the sum 3.175 becomes -3.108.
  return GhostPose{from.Position + (to.Position - from.Position) * t,
                   WrappedAngle(from.Heading + turn * t)};
}

void GhostPath::Record(std::uint64_t step, const GhostPose& pose) {
  // Accepts only the step due next, since a sample's index stands for its time. Repeated steps are
  // ignored, and once a due step is missed no larger one matches, so the path stops growing.
  if (step % SAMPLE_STEPS != 0 || step / SAMPLE_STEPS != Samples.size() ||
      Samples.size() >= MAX_SAMPLES)
    return;
  Samples.push_back(pose);
}

std::string FormatGhostPath(const GhostPath& path) {
  std::string text = "ghost 1\nseed " + std::to_string(path.Seed) + "\ntime " +
                     FormatKeptSeconds(path.Seconds) + "every " +
                     std::to_string(GhostPath::SAMPLE_STEPS) + "\nsamples " +
                     std::to_string(std::min(path.Samples.size(), GhostPath::MAX_SAMPLES)) + "\n";
  std::size_t written = 0;
  for (const GhostPose& pose : path.Samples) {
    // Stops at the same limit as the count in the header; the parser refuses a record with fewer
    // or more lines than it announces.
    if (written++ == GhostPath::MAX_SAMPLES) break;
    // The heading is wrapped before scaling, which keeps it within the limit ReadSample checks.
    text += std::to_string(Kept(pose.Position.x, POSITION_UNIT)) + " " +
            std::to_string(Kept(pose.Position.y, POSITION_UNIT)) + " " +
            std::to_string(Kept(WrappedAngle(pose.Heading), HEADING_UNIT)) + "\n";
  }
  return text;
}

std::optional<GhostPath> ParseGhostPath(std::string_view text, std::string& why) {
  Lines lines(text);
  const auto fail = [&](const std::string& what) -> std::optional<GhostPath> {
    why = "line " + std::to_string(lines.Number()) + ": " + what;
    return std::nullopt;
  };
  GhostPath path;
  if (lines.Next() != std::optional<std::string_view>("ghost 1")) return fail("not \"ghost 1\"");
  const std::optional<std::string_view> seed = Field(lines.Next(), "seed");
  if (!seed || !ReadNumber(*seed, path.Seed)) return fail("no seed");
  const std::optional<std::string_view> time = Field(lines.Next(), "time");
  const std::optional<float> seconds = time ? ParseBestTime(*time) : std::nullopt;
  if (!seconds) return fail("no time");
  path.Seconds = *seconds;
  int every = 0;
  const std::optional<std::string_view> steps = Field(lines.Next(), "every");
  // At turns steps into indices with SAMPLE_STEPS, so a path sampled at another interval would
  // play at the wrong speed.
  if (!steps || !ReadNumber(*steps, every) || every != GhostPath::SAMPLE_STEPS)
    return fail("not sampled every " + std::to_string(GhostPath::SAMPLE_STEPS) + " steps");
  std::size_t count = 0;
  const std::optional<std::string_view> samples = Field(lines.Next(), "samples");
  // Checked before the reserve below, so a damaged count cannot ask for a huge allocation.
  if (!samples || !ReadNumber(*samples, count) || count == 0 || count > GhostPath::MAX_SAMPLES)
    return fail("no count of samples from 1 to " + std::to_string(GhostPath::MAX_SAMPLES));
  path.Samples.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> line = lines.Next();
    if (!line) return fail("cut short after " + std::to_string(i) + " of its samples");
    const std::optional<GhostPose> pose = ReadSample(*line);
    if (!pose) return fail("not a sample \"x y heading\"");
    path.Samples.push_back(*pose);
  }
  if (!lines.AtEnd()) return fail("more than its samples");
  return path;
}

std::optional<GhostPath> ReadGhostPath(const engine::UserStorage* storage, engine::Log& log,
                                       std::uint64_t seed) {
  if (!storage) return std::nullopt;
  const std::optional<std::string> record = storage->Read(RECORD, GhostPath::MAX_RECORD_BYTES);
  if (!record) return std::nullopt;
  std::string why;
  std::optional<GhostPath> path = ParseGhostPath(*record, why);
  if (!path) {
    log.Write("user storage: the ghost in " + storage->Where(RECORD) + " is damaged (" + why +
              "); no ghost");
    return std::nullopt;
  }
  // A sound ghost of another seed is passed over without a log entry; only damage is logged.
  if (path->Seed != seed) return std::nullopt;
  return path;
}

bool SubmitGhostPath(engine::UserStorage* storage, engine::Log& log, const GhostPath& path) {
  if (!storage || path.Samples.empty()) return false;
  const std::string text = FormatGhostPath(path);
  std::string ignored;
  // Reads back its own text, so the comparison below sets the time as stored against the stored
  // one, with the same rounding on both sides.
  const std::optional<GhostPath> kept = ParseGhostPath(text, ignored);
  if (!kept) return false;
  return storage->Update(
      RECORD,
      [&](const std::optional<std::string>& record) -> std::optional<std::string> {
        // The new text is offered when there is no record, a damaged one, or one of another seed
        // whatever its time. For the same seed it must be strictly faster; a tie keeps the earlier
        // path.
        if (!record) return text;
        std::string why;
        const std::optional<GhostPath> previous = ParseGhostPath(*record, why);
        if (!previous)
          log.Write("user storage: the ghost in " + storage->Where(RECORD) + " is damaged (" + why +
                    "); it counts as none");
        else if (previous->Seed == kept->Seed && previous->Seconds <= kept->Seconds)
          return std::nullopt;
        return text;
      },
      GhostPath::MAX_RECORD_BYTES);
}

}  // namespace GameClient
