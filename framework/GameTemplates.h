#pragma once
// Every template the game instantiates by name, so that all of them can be checked at start-up.

#include <string>
#include <vector>

namespace GameClient {

std::vector<std::string> GameTemplates();

}  // namespace GameClient
