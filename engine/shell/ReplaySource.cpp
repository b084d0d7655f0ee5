/*
 * Turns a replay source into a seed and a parsed script, accepting only a record made with the
 * same data hash. An existing file is read and may hold a link or a plain record; other text must
 * itself be a link. Errors from parsing and reading are rethrown as ReplayError, so callers have
 * one type to catch.
 */
#include "engine/shell/ReplaySource.h"

#include <filesystem>

#include "engine/input/ReplayLink.h"

namespace engine {

namespace {

constexpr const char* kAnotherVersion = "was made with another version of the game";

Replay FromLink(const std::string& text, const std::string& where, const std::string& dataHash) {
  ReplayLinkResult link = ReadReplayLink(text, dataHash);
  if (!link.Replay) throw ReplayError(where + " " + link.Error);
  Replay replay;
  replay.Seed = link.Replay->Seed;
  try {
    replay.Script = InputScript::Parse(link.Replay->RecordText, where + " (its record)");
  } catch (const InputScriptError& e) {
    throw ReplayError(e.what());
  }
  // The check matched, so a record at odds with its own link was made so: refuse it all the same.
  if (replay.Script.TimedFrames() == 0 || replay.Script.Seed() != replay.Seed ||
      replay.Script.DataHash() != dataHash)
    throw ReplayError(where + " holds a record that is not the run it names");
  return replay;
}

}  // namespace

void CheckRecordData(const InputScript& script, const std::string& source,
                     const std::string& dataHash) {
  // A script without a data hash passes, so hand-written input stays usable; a caller that needs
  // the hash must test for it first.
  if (script.DataHash() && *script.DataHash() != dataHash)
    throw ReplayError(source + ": the record " + kAnotherVersion + "; it plays only there");
}

Replay LoadReplay(const std::string& source, const std::string& dataHash) {
  std::error_code error;
  // Existence is tested first, so a file whose name resembles a link is still opened as a file.
  if (!std::filesystem::exists(source, error)) {
    if (LooksLikeReplayLink(source)) return FromLink(source, "the link", dataHash);
    throw ReplayError(source + ": neither a replay link nor a file");
  }
  std::string text;
  try {
    text = InputScript::ReadText(source);
  } catch (const InputScriptError& e) {
    throw ReplayError(e.what());
  }
  if (LooksLikeReplayLink(text)) return FromLink(text, source, dataHash);
  Replay replay;
  try {
    replay.Script = InputScript::Parse(text, source);
  } catch (const InputScriptError& e) {
    throw ReplayError(e.what());
  }
  // This must come before the two steps below: CheckRecordData lets a missing hash through, and
  // the seed is dereferenced without another test.
  if (replay.Script.TimedFrames() == 0 || !replay.Script.Seed() || !replay.Script.DataHash())
    throw ReplayError(source + ": not a record of a run (no frame times, seed or data hash)");
  CheckRecordData(replay.Script, source, dataHash);
  replay.Seed = *replay.Script.Seed();
  return replay;
}

}  // namespace engine
