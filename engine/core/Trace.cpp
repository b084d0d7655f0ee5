/*
 * Stamps each record with the current frame, writing it out before moving it into memory.
 */
#include "engine/core/Trace.h"

#include "engine/core/WholeFile.h"

namespace engine {

void Trace::Write(nlohmann::json record) {
  if (!Enabled()) return;
  record["frame"] = _time.Frame;
  if (_stream) WriteLine(*_stream, record.dump());
  if (_keep) _records.push_back(std::move(record));
}

}  // namespace engine
