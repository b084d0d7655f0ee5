#pragma once
// Instantiates templates and keeps the registry of level objects: the objects of the current
// state, destroyed together when it exits. The registry may hold entries already destroyed and
// the same object twice; clearing passes over what is gone, and adding drops destroyed entries
// often enough that short-lived objects do not pile up.
//
// The registry belongs to the active runtime (tests run many runtimes in one process).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace GameClient {

class SceneGenerator {
 public:
  SceneGenerator() = delete;

  // Instantiates the template at the scene root and registers the copy; throws the runtime's
  // TemplateError when `path` names no template (nothing is then registered).
  static engine::GameObject& GeneratePrefab(const std::string& path);
  static void GeneratePrefab(const std::string& path, engine::Ref<engine::GameObject>& target);
  // The first T on the new object itself (not its children), or absent.
  template <class T>
  static void GeneratePrefab(const std::string& path, engine::Ref<T>& component) {
    engine::GameObject& copy = GeneratePrefab(path);
    T* found = copy.GetComponent<T>();
    component = found ? engine::RefTo(*found) : engine::Ref<T>();
  }

  static void AddLevelObject(engine::GameObject& target);
  // Destroys every level object at once, in registration order, and empties the registry; with
  // `clear`, then releases the cached templates nothing uses any more.
  static void ClearScene(bool clear);

  static std::size_t LevelObjectCount();
};

}  // namespace GameClient
