#pragma once
// The runtime's log: one line per call, kept for tests and copied to an optional stream.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  void Write(std::string_view line);
  // Every later line is copied to `stream` too (nullptr: nowhere).
  void SetStream(std::FILE* stream) { _stream = stream; }
  const std::vector<std::string>& Lines() const { return _lines; }
  bool Contains(std::string_view line) const;
  std::size_t Count(std::string_view line) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<std::string> _lines;
  std::FILE* _stream = nullptr;
};

}  // namespace engine
