/*
 * Shares one mesh among all requests whose shape description dumps to the same text.
 */
#include "engine/render/MeshCache.h"

#include <nlohmann/json.hpp>

#include "engine/render/ShapeDesc.h"

namespace engine {

std::shared_ptr<const Mesh> MeshCache::Get(const nlohmann::json& description) {
  std::string key = description.dump();
  if (auto found = _meshes.find(key); found != _meshes.end()) return found->second;
  // Built before the insert, so a throw from MakeShape leaves the map unchanged.
  auto mesh = std::make_shared<const Mesh>(MakeShape(description));
  _meshes.emplace(std::move(key), mesh);
  return mesh;
}

}  // namespace engine
