// The framework's hot calls, each beside a plain loop doing the same work without the framework:
// raising an event with three int listeners, adding a callback that is already registered, and
// clearing 5,000 level objects of which half are already destroyed.

#include <benchmark/benchmark.h>

#include "bench/TimeKeepingReporter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "framework/EventInfo.h"
#include "framework/EventManager.h"
#include "framework/SceneGenerator.h"

namespace {

using GameClient::Callback;
using GameClient::EventInfo;
using GameClient::EventManager;

// Each framework benchmark is paired with a plain one that does the same work on the same kind of
// data. Listeners come from MakeListeners and level objects from MakeLevel, so the two sides of a
// pair differ only in who does the work. The framework side constructs a Runtime before it asks
// for the event bus or the scene generator, and only the loop over state is timed. At the end main
// names the pairs to be compared.
class AirListener : public engine::Object {
 public:
  void EventAirValueChange(int value) { _sum += value; }
  long long Sum() const { return _sum; }

 private:
  // Wider than int because it gathers a growing value: the sum of 1 to n passes the int range at n
  // = 65,536, which a benchmark loop soon reaches.
  long long _sum = 0;
};

constexpr int kListeners = 3;

// Each listener has its own heap allocation, so the vector may grow without moving it. The
// references given to Callback::Of and the pointers kept in Entry stay valid as long as the
// returned vector lives.
std::vector<std::shared_ptr<AirListener>> MakeListeners() {
  std::vector<std::shared_ptr<AirListener>> listeners;
  for (int i = 0; i < kListeners; ++i) listeners.push_back(std::make_shared<AirListener>());
  return listeners;
}

void BM_RaiseIntEventThreeListeners(benchmark::State& state) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR);
  EventManager& bus = EventManager::Instance();
  auto listeners = MakeListeners();
  for (const auto& listener : listeners)
    bus.AddEvent(EventInfo::AIRVALUE_CHANGE,
                 Callback<int>::Of(*listener, &AirListener::EventAirValueChange));
  int air = 0;
  // The value rises on every pass, so no two raises carry the same argument, as in the plain loop
  // below.
  for (auto _ : state) bus.InvokeEvent(EventInfo::AIRVALUE_CHANGE, ++air);
  benchmark::DoNotOptimize(listeners[0]->Sum());
}
BENCHMARK(BM_RaiseIntEventThreeListeners);

void BM_PlainCallThreeListeners(benchmark::State& state) {
  auto listeners = MakeListeners();
  int air = 0;
  for (auto _ : state) {
    ++air;
    for (const auto& listener : listeners) listener->EventAirValueChange(air);
    // Makes the compiler treat the sums as read after each pass; without it, many passes could be
    // merged into one.
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners[0]->Sum());
}
BENCHMARK(BM_PlainCallThreeListeners);

void BM_AddEventAlreadyRegistered(benchmark::State& state) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR);
  EventManager& bus = EventManager::Instance();
  auto listeners = MakeListeners();
  for (const auto& listener : listeners)
    bus.AddEvent(EventInfo::AIRVALUE_CHANGE,
                 Callback<int>::Of(*listener, &AirListener::EventAirValueChange));
  // The last one registered: the duplicate test walks the whole list.
  const auto again = Callback<int>::Of(*listeners.back(), &AirListener::EventAirValueChange);
  // The figure is only meaningful while the list keeps its three entries. Were a pass to add one,
  // later passes would walk a longer list.
  for (auto _ : state) bus.AddEvent(EventInfo::AIRVALUE_CHANGE, again);
  benchmark::DoNotOptimize(bus.Find(EventInfo::AIRVALUE_CHANGE)->Count());
}
BENCHMARK(BM_AddEventAlreadyRegistered);

void BM_PlainFindBeforeAdd(benchmark::State& state) {
  struct Entry {
    const AirListener* target;
    void (AirListener::*method)(int);
    // Compares both target and method. The three entries share the method and differ in target, so
    // the search for the last one has to pass the first two.
    bool operator==(const Entry&) const = default;
  };
  auto listeners = MakeListeners();
  std::vector<Entry> entries;
  for (const auto& listener : listeners)
    entries.push_back({listener.get(), &AirListener::EventAirValueChange});
  const Entry again = entries.back();
  for (auto _ : state) {
    benchmark::DoNotOptimize(again);
    // The match is found at the third entry, so push_back never runs and each pass searches the
    // same three entries.
    if (std::find(entries.begin(), entries.end(), again) == entries.end()) entries.push_back(again);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(entries.size());
}
BENCHMARK(BM_PlainFindBeforeAdd);

constexpr int kLevelObjects = 5000;

// 5,000 root objects, registered as level objects when asked, then every second one destroyed
// (as collected canisters are while a state lasts).
std::vector<engine::Ref<engine::GameObject>> MakeLevel(engine::Runtime& runtime, bool registered) {
  std::vector<engine::Ref<engine::GameObject>> refs;
  refs.reserve(kLevelObjects);
  for (int i = 0; i < kLevelObjects; ++i) {
    engine::GameObject& object = runtime.GetScene().CreateObject("Level");
    // The plain benchmark passes false: it destroys through the returned refs and must leave
    // nothing behind in the generator.
    if (registered) GameClient::SceneGenerator::AddLevelObject(object);
    // Refs rather than raw pointers, since half of the objects die before this function returns
    // and the caller must be able to tell which.
    refs.push_back(object.AsRef());
  }
  // Destroys indices 0, 2, 4 up to 4,998, leaving 2,500 of the 5,000 alive. Dead and live entries
  // alternate, so a clearing loop meets them in turn.
  for (int i = 0; i < kLevelObjects; i += 2) runtime.GetScene().DestroyNow(*refs[i]);
  return refs;
}

void BM_ClearSceneHalfDestroyed(benchmark::State& state) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR);
  for (auto _ : state) {
    state.PauseTiming();
    // A clear uses up the level, so each pass needs a new one, built with the clock stopped. The
    // returned refs are dropped because ClearScene takes no list from here.
    MakeLevel(runtime, true);
    state.ResumeTiming();
    GameClient::SceneGenerator::ClearScene(false);
  }
}
BENCHMARK(BM_ClearSceneHalfDestroyed)->Unit(benchmark::kMicrosecond);

void BM_PlainDestroyHalfDestroyed(benchmark::State& state) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR);
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<engine::Ref<engine::GameObject>> refs = MakeLevel(runtime, false);
    state.ResumeTiming();
    for (const auto& ref : refs) {
      // Get is tested because the 2,500 even entries no longer have an object; only the odd ones
      // are destroyed here.
      if (engine::GameObject* object = ref.Get()) runtime.GetScene().DestroyNow(*object);
    }
  }
}
BENCHMARK(BM_PlainDestroyHalfDestroyed)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Each row holds a label, the framework benchmark and its plain counterpart. The names are plain
  // strings, so renaming a benchmark function means changing them here too.
  return RunWithRatios(argc, argv,
                       {{"an event raised to three listeners against three plain calls",
                         "BM_RaiseIntEventThreeListeners", "BM_PlainCallThreeListeners"},
                        {"adding an event already there against a plain find",
                         "BM_AddEventAlreadyRegistered", "BM_PlainFindBeforeAdd"},
                        {"clearing a half-destroyed level against destroying it by hand",
                         "BM_ClearSceneHalfDestroyed", "BM_PlainDestroyHalfDestroyed"}});
}
