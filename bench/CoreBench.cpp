// The runtime core beside the plain loops it stands on: the frame loop, routine resumes,
// template instantiation and finding a component by type.

#include <coroutine>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/TimeKeepingReporter.h"

#include "engine/runtime/Runtime.h"

namespace {

constexpr int kComponents = 10'000;
constexpr int kRoutines = 100'000;
constexpr int kCopies = 1'000;
constexpr float kDt = 1.0f / 60.0f;

class Idle : public engine::Component {};

// ---- One frame of 10,000 idle components, and the plain virtual loop ----

void BM_FrameOfIdleComponents(benchmark::State& state) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR);
  for (int i = 0; i < kComponents; ++i)
    runtime.GetScene().CreateObject("Idle").AddComponent<Idle>();
  runtime.Step(kDt);
  for (auto _ : state) runtime.Step(kDt);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameOfIdleComponents);

struct Plain {
  virtual ~Plain() = default;
  // Out of line, as a component's callback is: the loop pays for a real call.
  [[gnu::noinline]] virtual void OnFrame(float delta) { benchmark::DoNotOptimize(delta); }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Plain>> objects;
  for (int i = 0; i < kComponents; ++i) objects.push_back(std::make_unique<Plain>());
  for (auto _ : state) {
    for (const auto& object : objects) object->OnFrame(kDt);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop);

// ---- 100,000 routines that wait one frame, and bare coroutine handles ----

engine::Routine WaitFramesForever() {
  for (;;) co_await engine::NextFrame{};
}

void BM_RoutineResumes(benchmark::State& state) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR);
  Idle& host = runtime.GetScene().CreateObject("Host").AddComponent<Idle>();
  const auto count = state.range(0);
  for (int i = 0; i < count; ++i) host.StartRoutine(WaitFramesForever());
  engine::Scheduler& scheduler = runtime.GetScheduler();
  std::uint64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    scheduler.BeginFrame(frame, static_cast<double>(frame) * kDt);
    scheduler.RunDue();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
// 100,000 as asked, and 10,000 to tell memory traffic from the cost of a resume.
BENCHMARK(BM_RoutineResumes)->Arg(kRoutines)->Arg(kRoutines / 10);

struct Bare {
  struct promise_type {
    Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

Bare SuspendForever() {
  for (;;) co_await std::suspend_always{};
}

void BM_BareHandleResumes(benchmark::State& state) {
  std::vector<std::coroutine_handle<Bare::promise_type>> handles;
  for (int i = 0; i < state.range(0); ++i) handles.push_back(SuspendForever().handle);
  for (auto _ : state) {
    for (auto handle : handles) handle.resume();
    benchmark::ClobberMemory();
  }
  for (auto handle : handles) handle.destroy();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareHandleResumes)->Arg(kRoutines)->Arg(kRoutines / 10);

// ---- 1,000 copies of a 10-object template, made and destroyed ----

// A data folder of one template: a root with nine children, each with a component.
std::filesystem::path WriteTenObjectTemplate() {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "voidrift_core_bench";
  std::filesystem::create_directories(root);
  std::string children;
  for (int i = 0; i < 9; ++i) {
    if (i) children += ",";
    children += R"({"name": "Part)" + std::to_string(i) +
                R"(", "position": [1, 2, 3], "components": [{"type": "Idle"}]})";
  }
  std::ofstream(root / "Ten.json") << R"({"name": "Ten", "components": [{"type": "Idle"}],)"
                                   << R"( "children": [)" << children << "]}";
  return root;
}

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
  engine::Runtime runtime(WriteTenObjectTemplate());
  runtime.Registry().Register<Idle>("Idle");
  std::vector<engine::GameObject*> copies(kCopies);
  for (auto _ : state) {
    for (auto& copy : copies) copy = &runtime.Instantiate("Ten");
    for (engine::GameObject* copy : copies) runtime.GetScene().DestroyNow(*copy);
    runtime.Step(kDt);
  }
  state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_InstantiateAndDestroyTemplate);

// The same tree built by hand: the objects and components without the template.
void BM_BuildAndDestroyByHand(benchmark::State& state) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR);
  engine::Scene& scene = runtime.GetScene();
  std::vector<engine::GameObject*> copies(kCopies);
  for (auto _ : state) {
    for (auto& copy : copies) {
      copy = &scene.CreateObject("Ten");
      copy->AddComponent<Idle>();
      for (int i = 0; i < 9; ++i) {
        engine::GameObject& part = scene.CreateObject("Part" + std::to_string(i), copy);
        part.GetTransform().SetLocalPosition({1, 2, 3});
        part.AddComponent<Idle>();
      }
    }
    for (engine::GameObject* copy : copies) scene.DestroyNow(*copy);
    runtime.Step(kDt);
  }
  state.SetItemsProcessed(state.iterations() * kCopies);
}
BENCHMARK(BM_BuildAndDestroyByHand);

// ---- Finding a component by type on an object of five ----

template <int N>
class Part : public engine::Component {};
class Absent : public engine::Component {};

engine::GameObject& FivePartObject(engine::Runtime& runtime) {
  engine::GameObject& object = runtime.GetScene().CreateObject("Parts");
  object.AddComponent<Part<0>>();
  object.AddComponent<Part<1>>();
  object.AddComponent<Part<2>>();
  object.AddComponent<Part<3>>();
  object.AddComponent<Part<4>>();
  return object;
}

// The last of the five, and a type the object lacks: the lookups that used to cast every part.
template <class Wanted>
void BM_GetComponent(benchmark::State& state) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR);
  const engine::GameObject& object = FivePartObject(runtime);
  // Every type asked once, as the frame's callers do, so the memo holds six entries and the
  // two asked here are its last.
  benchmark::DoNotOptimize(object.GetComponent<Part<0>>());
  benchmark::DoNotOptimize(object.GetComponent<Part<1>>());
  benchmark::DoNotOptimize(object.GetComponent<Part<2>>());
  benchmark::DoNotOptimize(object.GetComponent<Part<3>>());
  benchmark::DoNotOptimize(object.GetComponent<Part<4>>());
  benchmark::DoNotOptimize(object.GetComponent<Absent>());
  for (auto _ : state) {
    benchmark::DoNotOptimize(object.GetComponent<Wanted>());
    // The memo is read afresh each time, as by callers in between other work.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GetComponent<Part<4>>)->Name("BM_GetComponent_Hit");
BENCHMARK(BM_GetComponent<Absent>)->Name("BM_GetComponent_Miss");

// The plain cast over every part, as a lookup without the memo does.
template <class Wanted>
void BM_CastEveryPart(benchmark::State& state) {
  engine::Runtime runtime(VOIDRIFT_DATA_DIR);
  const engine::GameObject& object = FivePartObject(runtime);
  for (auto _ : state) {
    Wanted* found = nullptr;
    for (const auto& component : object.Components()) {
      if ((found = dynamic_cast<Wanted*>(component.get()))) break;
    }
    benchmark::DoNotOptimize(found);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CastEveryPart<Part<4>>)->Name("BM_CastEveryPart_Hit");
BENCHMARK(BM_CastEveryPart<Absent>)->Name("BM_CastEveryPart_Miss");

}  // namespace

int main(int argc, char** argv) {
  return RunWithRatios(argc, argv,
                       {{"a frame of idle components against a plain virtual loop",
                         "BM_FrameOfIdleComponents", "BM_PlainVirtualLoop"},
                        {"100,000 routines resumed against bare coroutine handles",
                         "BM_RoutineResumes/100000", "BM_BareHandleResumes/100000"},
                        {"10,000 routines resumed against bare coroutine handles",
                         "BM_RoutineResumes/10000", "BM_BareHandleResumes/10000"},
                        {"a template instantiated and destroyed against the same built by hand",
                         "BM_InstantiateAndDestroyTemplate", "BM_BuildAndDestroyByHand"},
                        {"a component found on an object of five against casting every part",
                         "BM_GetComponent_Hit", "BM_CastEveryPart_Hit"},
                        {"a component missed on an object of five against casting every part",
                         "BM_GetComponent_Miss", "BM_CastEveryPart_Miss"}});
}
