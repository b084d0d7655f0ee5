/*
 * Keeps a copy of each line in order, echoes it to the stream if one is set, and finds lines by
 * whole-text comparison.
 */
#include "engine/core/Log.h"

#include <algorithm>

#include "engine/core/WholeFile.h"

namespace engine {

void Log::Write(std::string_view line) {
  _lines.emplace_back(line);
  if (_stream) WriteLine(*_stream, line);
}

bool Log::Contains(std::string_view line) const {
  return Count(line) > 0;
}

std::size_t Log::Count(std::string_view line) const {
  return static_cast<std::size_t>(std::count(_lines.begin(), _lines.end(), line));
}

}  // namespace engine
