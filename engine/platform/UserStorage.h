#pragma once
// Small named records kept between runs for the player: files in the user's data folder on the
// desktop, the browser's local storage on the web. Nothing here knows what a record means.
//
// The folder is the player's, not the game's: anything may be found there. A record is only read
// when it is a regular file of at most MAX_RECORD_BYTES, opened without following a link or
// waiting on a pipe; anything else counts as no record, with one log line. Writes replace a
// record whole (a fresh temporary file renamed over it) under a lock on the folder, so two games
// writing at once cannot interleave their reads and writes.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Subsystem.h"

namespace engine {

class Log;

class UserStorage : public Subsystem {
 public:
  // Room for the longest replay link (engine/input/ReplayLink.h) and a line beside it: the best
  // time keeps its run.
  static constexpr std::size_t MAX_RECORD_BYTES = (64u << 10) + 512;

  // Given the record's current text (nothing when there is none or it cannot be used), returns
  // its new text, or nothing to leave it as it is.
  using Decision = std::function<std::optional<std::string>(const std::optional<std::string>&)>;

  // `folder` holds the desktop's records (created on the first write); an empty path keeps
  // nothing. In the browser it is the first part of the records' keys ("folder/name").
  // Problems are written to `log`.
  UserStorage(std::filesystem::path folder, Log& log);

  // On the desktop $XDG_DATA_HOME/<app> when that is an absolute path, else
  // ~/.local/share/<app>; empty when neither variable helps. The one place the environment is
  // read. In the browser just <app>, the keys' first part.
  static std::filesystem::path DefaultFolder(const std::string& app);

  // The record's text, or nothing when there is none; a record that cannot be used is one log
  // line.
  std::optional<std::string> Read(const std::string& name) const;
  // Replaces the record whole or not at all; false (and one log line) when it could not.
  bool Write(const std::string& name, const std::string& text);
  // Reads, decides and replaces the record under one hold of the lock, so a record another game
  // wrote meanwhile is what `decide` sees. True when `decide` gave a text and it was kept.
  bool Update(const std::string& name, const Decision& decide);

  // Where a record is kept, for messages: its file on the desktop, its key in the browser's
  // local storage on the web.
  std::string Where(const std::string& name) const;

  void RunPhase(FramePhase, Runtime&) override {}

 private:
  std::filesystem::path _folder;
  Log& _log;
};

}  // namespace engine
