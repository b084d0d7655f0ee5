// The fullest field the constants allow, played by the pilot: 500 meteorites and no canisters
// make islands whose solver arrays overflow Box2D's stack buffer into the heap. Under the
// sanitizers a misaligned block there was undefined behaviour and ended the run.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>

#include "tests/app/DataCopy.h"
#include "tests/app/RunCommand.h"

namespace {

TEST(CrowdedField, FiveHundredMeteoritesWithoutCanistersPlayCleanly) {
  const VoidriftTest::DataCopy data("crowded-field");
  std::string constants = data.Read("Xml/Voidrift_constant.xml");
  for (const auto& [name, value] : {std::pair{"aircount", "0"}, std::pair{"meteoriteCount", "500"}})
    constants = std::regex_replace(constants, std::regex(std::string("<") + name + ">[^<]*<"),
                                   std::string("<") + name + ">" + value + "<");
  data.Write("Xml/Voidrift_constant.xml", constants);
  // The first fault came between frames 1500 and 3000 of seed 3.
  const VoidriftTest::CommandRun run = VoidriftTest::RunGame(
      "--headless --seed 3 --autopilot --frames 3000 --data " + data.Root().string() + " 2>&1");
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(run.Output, "");
}

}  // namespace
