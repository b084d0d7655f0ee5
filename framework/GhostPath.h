#pragma once
// The ghost of your best: where the astronaut was in the best whole rescue of a seed, sampled
// every few steps of play, kept beside the best time and flown beside the player in the next game
// of that seed.
//
// The record is text, written whole or not at all:
//   ghost 1
//   seed 20270101
//   time 93.417
//   every 6
//   samples 1402
//   x y heading        (one line a sample: hundredths of a unit, thousandths of a radian)
// A record that does not read back whole (cut short, altered, too large) is no ghost, with one
// line in the log.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Log;
class UserStorage;
}  // namespace engine

namespace GameClient {

struct GhostPose {
  glm::vec2 Position{0.0f};
  float Heading = 0.0f;  // the planar angle about z, radians
};

struct GhostPath {
  // Steps of play between two samples: ten a second.
  static constexpr int SAMPLE_STEPS = 6;
  // Ten minutes of play; a longer run keeps its first ten.
  static constexpr std::size_t MAX_SAMPLES = 6000;
  // Room for the longest path written out, and no more.
  static constexpr std::size_t MAX_RECORD_BYTES = 160 * 1024;

  std::uint64_t Seed = 0;
  float Seconds = 0.0f;  // the run's time, to compare runs of the seed
  std::vector<GhostPose> Samples;

  // The pose `step` steps into play, between the samples around it; nothing once the path is
  // over (the run it was is home).
  std::optional<GhostPose> At(std::uint64_t step) const;
  // Adds the pose of this step of play when a sample is due and there is room for it.
  void Record(std::uint64_t step, const GhostPose& pose);
};

// The record's text of `path`, as read back: positions and headings rounded as kept.
std::string FormatGhostPath(const GhostPath& path);
// The path, or nothing with `why` said when the text is not a whole record.
std::optional<GhostPath> ParseGhostPath(std::string_view text, std::string& why);

// Keeps `path` as the ghost when there is none of its seed or it beats that one's time; a record
// of another seed is replaced. A damaged record counts as none, with one line in `log`.
bool SubmitGhostPath(engine::UserStorage* storage, engine::Log& log, const GhostPath& path);
// The ghost of `seed`, or nothing when there is none of that seed; a damaged record is one line
// in `log`.
std::optional<GhostPath> ReadGhostPath(const engine::UserStorage* storage, engine::Log& log,
                                       std::uint64_t seed);

}  // namespace GameClient
