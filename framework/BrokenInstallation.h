#pragma once
// A data file of the installation is missing or unreadable: start-up cannot go on. It passes
// through the frame loop to the program, which reports the message and exits.

#include "engine/core/FatalError.h"

namespace GameClient {

class BrokenInstallation : public engine::FatalError {
 public:
  using engine::FatalError::FatalError;
};

}  // namespace GameClient
