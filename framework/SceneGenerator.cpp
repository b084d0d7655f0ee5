#include "framework/SceneGenerator.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/runtime/Runtime.h"

namespace GameClient {

namespace {

// The registry, kept by the runtime so it ends with it.
class LevelObjects : public engine::Subsystem {
 public:
  void RunPhase(engine::FramePhase, engine::Runtime&) override {}

  void Add(engine::GameObject& target) {
    if (!Clearing && Entries.size() >= _compactAt) DropDestroyed();
    Entries.push_back(target.AsRef());
  }

  std::vector<engine::Ref<engine::GameObject>> Entries;
  // Set while ClearScene walks the entries by index: nothing may move under it.
  bool Clearing = false;

 private:
  // An entry's reference keeps its destroyed object's memory, and short-lived objects (thruster
  // puffs) are added every frame: drop the dead ones whenever the list has doubled since the
  // last pass, so it stays within twice the live objects at a constant cost per entry.
  void DropDestroyed() {
    std::erase_if(Entries, [](const engine::Ref<engine::GameObject>& entry) { return !entry; });
    _compactAt = std::max(kFirstCompaction, 2 * Entries.size());
  }

  static constexpr std::size_t kFirstCompaction = 64;
  std::size_t _compactAt = kFirstCompaction;
};

engine::Runtime& ActiveRuntime() {
  engine::Runtime* runtime = engine::Runtime::Active();
  if (!runtime) throw std::logic_error("level objects are used, but no runtime is running");
  return *runtime;
}

LevelObjects& Registry(engine::Runtime& runtime) {
  LevelObjects* registry = runtime.Find<LevelObjects>();
  if (!registry) registry = &runtime.AddSubsystem<LevelObjects>({});
  return *registry;
}

}  // namespace

engine::GameObject& SceneGenerator::GeneratePrefab(const std::string& path) {
  engine::GameObject& copy = ActiveRuntime().Instantiate(path);
  AddLevelObject(copy);
  return copy;
}

void SceneGenerator::GeneratePrefab(const std::string& path,
                                    engine::Ref<engine::GameObject>& target) {
  target = GeneratePrefab(path).AsRef();
}

void SceneGenerator::AddLevelObject(engine::GameObject& target) {
  Registry(ActiveRuntime()).Add(target);
}

void SceneGenerator::ClearScene(bool clear) {
  engine::Runtime& runtime = ActiveRuntime();
  LevelObjects& registry = Registry(runtime);
  std::vector<engine::Ref<engine::GameObject>>& entries = registry.Entries;
  // By index: a destroy hook may register further objects, which are cleared too.
  struct ClearingGuard {
    bool& Clearing;
    ~ClearingGuard() { Clearing = false; }
  } guard{registry.Clearing};
  registry.Clearing = true;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (engine::GameObject* object = entries[index].Get()) runtime.GetScene().DestroyNow(*object);
  }
  entries.clear();
  if (clear) runtime.Resources().ReleaseUnused();
}

std::size_t SceneGenerator::LevelObjectCount() {
  return Registry(ActiveRuntime()).Entries.size();
}

}  // namespace GameClient
