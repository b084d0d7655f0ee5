#pragma once
// What --replay and a record given to --input play: a link or a record, checked whole before the
// first frame against the build's data, so nothing that would play a different game is played.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/input/InputScript.h"

namespace engine {

class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Replay {
  std::uint64_t Seed = 0;
  InputScript Script;
};

// `source` is a link, or a file holding a link or a record. Throws ReplayError naming the link or
// the file and the place.
Replay LoadReplay(const std::string& source, const std::string& dataHash);

// A record given as a script must be of this build's data; throws ReplayError naming `source`.
void CheckRecordData(const InputScript& script, const std::string& source,
                     const std::string& dataHash);

}  // namespace engine
