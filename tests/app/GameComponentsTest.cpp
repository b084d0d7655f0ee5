// The game's list of components against the templates that name them, and the framework's own
// registration against the rest of the game.

#include "app/GameComponents.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/FrameworkComponents.h"

namespace {

// Walks the JSON tree depth first and adds the "type" of each entry in a "components" array to
// `types`; the set drops repeats, and plain values end the recursion.
void CollectTypes(const nlohmann::json& node, std::set<std::string>& types) {
  if (node.is_object()) {
    if (auto components = node.find("components");
        components != node.end() && components->is_array())
      for (const auto& component : *components)
        if (component.contains("type")) types.insert(component["type"].get<std::string>());
    // Descends into every value, the component list included, so components of nested children are
    // found at any depth.
    for (const auto& [key, value] : node.items()) CollectTypes(value, types);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectTypes(value, types);
  }
}

// Every component type the shipped templates and scenes name.
std::set<std::string> TypesInData() {
  std::set<std::string> types;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VOIDRIFT_DATA_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    // A malformed file makes parse throw, which fails the test instead of shrinking the set.
    CollectTypes(nlohmann::json::parse(file), types);
  }
  return types;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool IsFrameworkType(const std::string& name) {
  return name.rfind("GameClient.", 0) == 0;
}

TEST(GameComponents, EveryTypeTheDataNamesIsRegisteredAndTheFrameworkRegistersOnlyItsOwn) {
  const std::set<std::string> types = TypesInData();
  ASSERT_GT(types.size(), 20u);
  engine::Runtime game(VOIDRIFT_DATA_DIR);
  engine::InstallStandardSubsystems(game);
  Voidrift::RegisterGameComponents(game.Registry());
  engine::Runtime framework(VOIDRIFT_DATA_DIR);
  engine::InstallStandardSubsystems(framework);
  // A reference to the live registry, not a snapshot: `builtIn` has to be filled before the
  // framework registers its components, or their types would count as built in and be skipped
  // below.
  const engine::ComponentRegistry& runtimeOnly = framework.Registry();
  std::set<std::string> builtIn;
  for (const std::string& type : types)
    if (runtimeOnly.Has(type)) builtIn.insert(type);
  GameClient::RegisterFrameworkComponents(framework.Registry());

  int frameworkTypes = 0;
  for (const std::string& type : types) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(game.Registry().Has(type)) << "named by a template, unknown to the game";
    if (builtIn.count(type)) continue;
    // Checks both ways: a "GameClient." type must be registered here, and any other type that is
    // not built in must be absent.
    EXPECT_EQ(framework.Registry().Has(type), IsFrameworkType(type));
    frameworkTypes += IsFrameworkType(type);
  }
  EXPECT_EQ(frameworkTypes, 2) << "the first scene's client and camera rig";
}

}  // namespace
