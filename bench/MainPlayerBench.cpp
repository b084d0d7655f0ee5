// The astronaut's tick with 5,000 meteorites and 1,000 canisters in its lists (every entry is
// measured on every tick), beside a plain loop counting the same positions in flat arrays.

#include <benchmark/benchmark.h>

#include "bench/TimeKeepingReporter.h"

#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "app/GameComponents.h"
#include "engine/render/InstallRender.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "framework/DataManager.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/SceneGenerator.h"
#include "playfield/AirFactory.h"
#include "playfield/MainPlayer.h"
#include "playfield/MeteoriteFactory.h"

namespace {

// Field builds the player, both factories and all the spawned objects, and keeps a flat copy of
// every position. The player's tick announces how many objects it still wants over the event bus,
// where Field's callbacks store the numbers. After the timed ticks the benchmark counts the flat
// copies itself and reports an error if the two disagree. The plain benchmark builds the same
// Field from the same random seed, so both measure equal positions.
constexpr int kMeteorites = 5000;
constexpr int kCanisters = 1000;
// So large that every tick asks for more: the requests then carry the exact counts.
constexpr int kWanted = 1000000;

// The callbacks capture this, so a Field must stay where it was constructed; both benchmarks keep
// it as a local and never copy it.
struct Field {
  Field() : runtime(VOIDRIFT_DATA_DIR, 3) {
    engine::InstallStandardSubsystems(runtime);
    engine::InstallRender(runtime);
    // Component types are registered before the first prefab is generated, because prefabs are
    // built from registered components.
    Voidrift::RegisterGameComponents(runtime.Registry());
    GameClient::DataManager& data = GameClient::DataManager::Instance();
    // Init runs before the overrides below so that they are the last values written.
    data.Init();
    data.AirCount = kWanted;
    data.MeteorCount = kWanted;
    data.AirDescRatio = 0.0f;
    using GameClient::SceneGenerator;
    player = SceneGenerator::GeneratePrefab("Player/MainPlayer").GetComponent<Player::MainPlayer>();
    player->StartRoutine(player->OnEnter());
    air = SceneGenerator::GeneratePrefab("Prefabs/Factory/AirFactory")
              .GetComponent<Factory::AirFactory>();
    rocks = SceneGenerator::GeneratePrefab("Prefabs/Factory/MeteoriteFactory")
                .GetComponent<Factory::MeteoriteFactory>();
    // The lists are handed over while still empty and filled by the loop below. The benchmark
    // relies on the player seeing those later entries, which the count check in BM_MainPlayerTick
    // tests.
    player->Items = air->InstantiateList;
    player->Meteorites = rocks->InstantiateList;
    // Spawned interleaved over a wide field, as play spreads them ahead of the astronaut.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-300.0f, 300.0f);
    for (int i = 0; i < kMeteorites; ++i) {
      const glm::vec3 rock(coordinate(random), coordinate(random), 0.0f);
      rocks->Generate(rock);
      rockPositions.push_back(rock);
      // 5,000 / 1,000 = 5, so a canister follows rocks 0, 5, 10 up to 4,995, which makes exactly
      // 1,000. The meteorite count must stay a multiple of the canister count: 5,500 rocks would
      // give 1,100 canisters.
      if (i % (kMeteorites / kCanisters) == 0) {
        const glm::vec3 canister(coordinate(random), coordinate(random), 0.0f);
        air->Generate(canister);
        canisterPositions.push_back(canister);
      }
    }
    auto& bus = GameClient::EventManager::Instance();
    bus.AddEvent(GameClient::EventInfo::GENERATE_AIRPOTION,
                 GameClient::Callback<int>::Named("air", [this](const int& n) { airAsked = n; }));
    bus.AddEvent(
        GameClient::EventInfo::GENERATE_METEORITE,
        GameClient::Callback<int>::Named("rock", [this](const int& n) { rocksAsked = n; }));
  }

  // Declared first, so it is constructed before and destroyed after the other members; the three
  // pointers below refer to objects in its scene.
  engine::Runtime runtime;
  Player::MainPlayer* player = nullptr;
  Factory::AirFactory* air = nullptr;
  Factory::MeteoriteFactory* rocks = nullptr;
  std::vector<glm::vec3> rockPositions;
  std::vector<glm::vec3> canisterPositions;
  int airAsked = 0;
  int rocksAsked = 0;
};

int CountNear(const std::vector<glm::vec3>& positions, const glm::vec3& centre, float range) {
  int count = 0;
  // The comparison adds 0 or 1, without a branch in the source. It is strict: an object exactly at
  // the range is not counted, and the tick must draw the line the same way for the check to hold.
  for (const glm::vec3& position : positions) count += glm::distance(centre, position) < range;
  return count;
}

void BM_MainPlayerTick(benchmark::State& state) {
  Field field;
  const float range = static_cast<float>(GameClient::DataManager::Instance().DetectRange);
  const glm::vec3 centre = field.player->GetTransform().Position();
  // Only the player's Tick is called, never a whole runtime frame, so other components and physics
  // stay out of the time.
  for (auto _ : state) field.player->Tick(1.0f / 60.0f);
  const int airNear = CountNear(field.canisterPositions, centre, range);
  const int rocksNear = CountNear(field.rockPositions, centre, range);
  // With 40 canisters near, the tick must have asked for 999,960. As the wanted number far exceeds
  // both lists, the request stays positive and gives the count back exactly.
  if (field.airAsked != kWanted - airNear || field.rocksAsked != kWanted - rocksNear)
    state.SkipWithError("the tick's counts differ from the plain loop's");
  state.counters["canistersNear"] = airNear;
  state.counters["meteoritesNear"] = rocksNear;
}
BENCHMARK(BM_MainPlayerTick)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopSamePositions(benchmark::State& state) {
  Field field;
  const float range = static_cast<float>(GameClient::DataManager::Instance().DetectRange);
  const glm::vec3 centre = field.player->GetTransform().Position();
  for (auto _ : state) {
    // Two passes, one per list, because the tick has to measure both. The results are handed to
    // DoNotOptimize so that the counting is not removed.
    benchmark::DoNotOptimize(CountNear(field.canisterPositions, centre, range));
    benchmark::DoNotOptimize(CountNear(field.rockPositions, centre, range));
  }
}
BENCHMARK(BM_PlainLoopSamePositions)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv,
                       {{"the astronaut's tick against a plain loop over the same positions",
                         "BM_MainPlayerTick", "BM_PlainLoopSamePositions"}});
}
