#include "framework/SceneGenerator.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Subsystem.h"

namespace GameClient {

namespace {

// The registry, kept by the runtime so it ends with it.
class LevelObjects : public engine::Subsystem {
 public:
  void RunPhase(engine::FramePhase, engine::Runtime&) override {}
  std::vector<engine::Ref<engine::GameObject>> Entries;
};

engine::Runtime& ActiveRuntime() {
  engine::Runtime* runtime = engine::Runtime::Active();
  if (!runtime) throw std::logic_error("level objects are used, but no runtime is running");
  return *runtime;
}

std::vector<engine::Ref<engine::GameObject>>& Registry(engine::Runtime& runtime) {
  LevelObjects* registry = runtime.Find<LevelObjects>();
  if (!registry) registry = &runtime.AddSubsystem<LevelObjects>({});
  return registry->Entries;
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
  Registry(ActiveRuntime()).push_back(target.AsRef());
}

void SceneGenerator::ClearScene(bool clear) {
  engine::Runtime& runtime = ActiveRuntime();
  std::vector<engine::Ref<engine::GameObject>>& entries = Registry(runtime);
  // By index: a destroy hook may register further objects, which are cleared too.
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (engine::GameObject* object = entries[index].Get()) runtime.GetScene().DestroyNow(*object);
  }
  entries.clear();
  if (clear) runtime.Resources().ReleaseUnused();
}

std::size_t SceneGenerator::LevelObjectCount() {
  return Registry(ActiveRuntime()).size();
}

}  // namespace GameClient
