#pragma once
// Small named records kept between runs for the player: files in the user's data folder on the
// desktop, the browser's local storage on the web. Nothing here knows what a record means.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Subsystem.h"

namespace engine {

class Log;

class UserStorage : public Subsystem {
 public:
  // `folder` holds the desktop's records (created on the first write); an empty path keeps
  // nothing. In the browser it is the first part of the records' keys ("folder/name").
  // Problems are written to `log`.
  UserStorage(std::filesystem::path folder, Log& log);

  // On the desktop $XDG_DATA_HOME/<app> when that is an absolute path, else
  // ~/.local/share/<app>; empty when neither variable helps. The one place the environment is
  // read. In the browser just <app>, the keys' first part.
  static std::filesystem::path DefaultFolder(const std::string& app);

  // The record's text, or nothing when there is none; an unreadable record is one log line.
  std::optional<std::string> Read(const std::string& name) const;
  // Replaces the record whole or not at all; false (and one log line) when it could not.
  bool Write(const std::string& name, const std::string& text);

  const std::filesystem::path& Folder() const { return _folder; }

  void RunPhase(FramePhase, Runtime&) override {}

 private:
  std::filesystem::path _folder;
  Log& _log;
};

}  // namespace engine
