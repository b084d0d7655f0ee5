#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Meshes built from shape descriptions, one per distinct description, so a field of thousands of
// rocks in a few looks holds a few meshes. Meshes stay for the cache's life: scenes are reloaded
// often and the looks of a game are few.
class MeshCache {
 public:
  // The mesh for a description, built on first use. Throws std::invalid_argument (from
  // MakeShape) for a bad description; nothing is cached then.
  std::shared_ptr<const Mesh> Get(const nlohmann::json& description);
  std::size_t Size() const { return _meshes.size(); }

 private:
  // Keyed by the description's text: its object keys come out sorted, so key order in a
  // template does not split one look into two meshes.
  std::unordered_map<std::string, std::shared_ptr<const Mesh>> _meshes;
};

}  // namespace engine
