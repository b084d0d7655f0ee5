#pragma once
// One fuzz input is the text of a template: it is parsed both ways in (they must agree), then
// instantiated into a fresh runtime with the game's components registered, next to the shipped
// data so it may include the game's own templates. Anything but a build or a TemplateError naming
// the file and the place is a fault. Header-only, so the normal test suite replays findings through
// the very same path.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameComponents.h"
#include "engine/resources/Template.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "fuzz/FuzzDataFolder.h"
#include "fuzz/TemplateComparison.h"

namespace VoidriftFuzz {

// Where the input goes below the data folder; the folder's other entries are the shipped data.
inline constexpr const char* INPUT_TEMPLATE = "Fuzz/Input";

namespace Detail {

// "<file>.json: <place>: <what>", the place a JSON pointer or a line; for text that is no JSON,
// the parser's line and column.
inline bool NamesFileAndPlace(std::string_view message) {
  const std::size_t file = message.find(".json: ");
  if (file == std::string_view::npos) return false;
  const std::string_view rest = message.substr(file + 7);
  return rest.substr(0, 1) == "/" || rest.substr(0, 5) == "line " ||
         (rest.substr(0, 16) == "not valid JSON: " &&
          rest.find(" at line ") != std::string_view::npos);
}

inline void CheckTemplateError(const engine::TemplateError& e, std::vector<std::string>& faults) {
  if (!NamesFileAndPlace(e.what()))
    faults.push_back(std::string("template error without file and place: ") + e.what());
}

}  // namespace Detail

struct TemplateOutcome {
  std::string Refusal;  // the TemplateError's message, when the input was refused
  std::vector<std::string> Faults;
};

// Writes the input into `folder` (one showing the shipped data), parses and instantiates it and
// says how that went. No faults when it was built or refused with a proper TemplateError.
inline TemplateOutcome InstantiateTemplateInput(std::string_view input,
                                                const FuzzDataFolder& folder) {
  const std::string relative = std::string(INPUT_TEMPLATE) + ".json";
  folder.Write(relative, input);
  TemplateOutcome outcome;
  const std::string file = (folder.Root() / relative).string();
  if (auto difference = ParseDifference(std::string(input), file))
    outcome.Faults.push_back("the two template readers differ: " + *difference);
  try {
    engine::Template::Parse(std::string(input), file);
  } catch (const engine::TemplateError& e) {
    outcome.Refusal = e.what();
    Detail::CheckTemplateError(e, outcome.Faults);
    return outcome;
  } catch (const std::exception& e) {
    outcome.Faults.push_back(std::string("exception out of Template::Parse: ") + e.what());
    return outcome;
  }
  engine::Runtime runtime(folder.Root(), 1);
  engine::InstallStandardSubsystems(runtime);
  Voidrift::RegisterGameComponents(runtime.Registry());
  try {
    runtime.Instantiate(INPUT_TEMPLATE);
  } catch (const engine::TemplateError& e) {
    outcome.Refusal = e.what();
    Detail::CheckTemplateError(e, outcome.Faults);
  } catch (const std::exception& e) {
    outcome.Faults.push_back(std::string("exception out of Instantiate: ") + e.what());
  }
  return outcome;
}

}  // namespace VoidriftFuzz
