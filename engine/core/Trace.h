#pragma once
// JSON lines of what the game does (state changes, transit requests, events), for tests and
// tools. Each record gets the frame it happened in.

#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace engine {

class Trace {
 public:
  explicit Trace(const FrameTime& time) : _time(time) {}

  void Write(nlohmann::json record);
  void SetStream(std::FILE* stream) { _stream = stream; }
  // Records are kept in memory too when asked (tests).
  void KeepRecords(bool keep) { _keep = keep; }
  const std::vector<nlohmann::json>& Records() const { return _records; }
  bool Enabled() const { return _stream || _keep; }

 private:
  const FrameTime& _time;
  std::FILE* _stream = nullptr;
  bool _keep = false;
  std::vector<nlohmann::json> _records;
};

}  // namespace engine
