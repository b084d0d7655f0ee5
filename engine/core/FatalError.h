#pragma once
// An error that must stop the program (a broken installation), not just the hook it came from:
// the frame loop lets it through to the platform, which reports it and exits.

#include <stdexcept>

namespace engine {

class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
