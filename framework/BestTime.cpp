/*
 * Turns seconds into record text and back, and decides whether a new run replaces the kept one.
 * SubmitBestTime packs the record's name and its way of judging old text into a BestRecord, and
 * SubmitBest compares and writes inside one storage update. The read functions use the same
 * parsers as the submit path, so text that counts as damaged there is no record here either.
 */
#include "framework/BestTime.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/UserStorage.h"
#include "framework/NumberText.h"

namespace GameClient {

namespace {

constexpr const char* RECORD = "best-time";

// Text without a line end is taken whole.
std::string_view FirstLine(std::string_view text) {
  const std::size_t end = text.find('\n');
  return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace

std::optional<std::string> ParseBestRun(std::string_view text) {
  const std::size_t end = text.find('\n');
  // A run counts only beside a sound time: "12.500\nabc\n" gives "abc", while "12.500\n" or a bad
  // first line gives nothing.
  if (end == std::string_view::npos || !ParseBestTime(text)) return std::nullopt;
  std::string_view run = text.substr(end + 1);
  // Without a second line end, find returns npos and substr keeps the whole rest.
  run = run.substr(0, run.find('\n'));
  if (run.empty()) return std::nullopt;
  return std::string(run);
}

std::optional<std::string> ReadBestRun(const engine::UserStorage* storage) {
  if (!storage) return std::nullopt;
  const std::optional<std::string> record = storage->Read(RECORD);
  return record ? ParseBestRun(*record) : std::nullopt;
}

std::optional<float> ParseBestTime(std::string_view text) {
  const std::optional<float> seconds = ParseDecimalFloat(FirstLine(text));
  if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.0f) return std::nullopt;
  return seconds;
}

std::string FormatKeptSeconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f\n", static_cast<double>(seconds));
  return text;
}

std::optional<float> ReadBestTime(const engine::UserStorage* storage) {
  if (!storage) return std::nullopt;
  const std::optional<std::string> record = storage->Read(RECORD);
  return record ? ParseBestTime(*record) : std::nullopt;
}

BestTimeOutcome SubmitBest(engine::UserStorage* storage, engine::Log& log, const BestRecord& record,
                           float seconds, const std::string& text) {
  BestTimeOutcome outcome;
  if (!storage || !std::isfinite(seconds) || seconds <= 0.0f) return outcome;
  // Compared as kept, to the millisecond: the same time again is no new record.
  const std::optional<float> kept = ParseBestTime(FormatKeptSeconds(seconds));
  // Decided under the storage's lock: another game finishing now cannot slip its worse time in
  // between this read and this write.
  outcome.NewBest = storage->Update(
      record.Name, [&](const std::optional<std::string>& previous) -> std::optional<std::string> {
        // With no record yet, outcome.Previous stays empty and there is nothing to beat.
        if (previous) {
          const BestRecord::Standing standing = record.Stands(*previous);
          if (standing.Damaged)
            log.Write("user storage: " + std::string(record.What) + " in " +
                      storage->Where(record.Name) + " is not " + record.Shape +
                      "; it counts as no record");
          outcome.Previous = standing.Seconds;
        }
        // Returning nothing declines the write. Against a kept 12.340, a run of 12.3404 rounds to
        // 12.340 and is declined; 12.3394 rounds to 12.339 and replaces it.
        if (outcome.Previous && kept && *outcome.Previous <= *kept) return std::nullopt;
        return text;
      });
  return outcome;
}

BestTimeOutcome SubmitBestTime(engine::UserStorage* storage, engine::Log& log, float seconds,
                               const std::string& runLink) {
  const BestRecord record{RECORD, "the best time", "a time", [](std::string_view text) {
                            // Text without a usable time is damaged and has no seconds, so the two
                            // never occur together.
                            const std::optional<float> kept = ParseBestTime(text);
                            return BestRecord::Standing{!kept, kept};
                          }};
  return SubmitBest(storage, log, record, seconds,
                    FormatKeptSeconds(seconds) + (runLink.empty() ? "" : runLink + "\n"));
}

}  // namespace GameClient
