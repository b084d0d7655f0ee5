#pragma once
// The files a run will write, checked before the first frame: an output that can never be
// written, or that would overwrite another output or the input script, is refused at once
// instead of after a long run with other outputs already emptied.

#include <optional>
#include <string>

#include "engine/shell/CommandLine.h"

namespace engine {

// What is wrong, naming the option and the file; nothing when every output can be written.
std::optional<std::string> CheckOutputs(const Options& options);

}  // namespace engine
