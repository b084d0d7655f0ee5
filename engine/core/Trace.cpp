/*
 * Stamps each record with the current frame number, then streams it, stores it or both.
 */
#include "engine/core/Trace.h"

namespace engine {

void Trace::Write(nlohmann::json record) {
  if (!Enabled()) return;
  record["frame"] = _time.Frame;
  if (_stream) {
    *_stream << record.dump() << '\n';
    _stream->flush();
  }
  if (_keep) _records.push_back(std::move(record));
}

}  // namespace engine
