#pragma once
// Checks templates before anything is built from them, so a broken installation is found at
// start-up and not when play first reaches the template: each file parses, its includes exist and
// check in turn, its component types are registered with the fields it sets, and what it would
// build stays within the object limit. Nothing is instantiated.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Template.h"

namespace engine {

class ComponentRegistry;
class ResourceStore;

class TemplateCheck {
 public:
  TemplateCheck(ResourceStore& store, const ComponentRegistry& registry)
      : _store(store), _registry(registry) {}

  // Throws TemplateError naming the file and place of the first problem.
  void Check(const std::string& path);
  void CheckAll(const std::vector<std::string>& paths);
  // The handlers the buttons of the templates checked so far are bound to.
  const std::set<std::string>& ButtonHandlers() const { return _buttonHandlers; }

 private:
  struct Extent {
    std::size_t Objects = 1;  // objects built, includes counted
    int Depth = 0;            // includes nested below the root
  };

  // `depth`: the includes around the template where it is used.
  Extent ExtentOf(const std::string& path, const std::string& from, int depth);
  Extent CheckNode(const TemplateNode& node, const std::string& file);
  void CheckComponent(const TemplateComponent& component, const std::string& file);
  // The fields a type's templates may set, learnt once a type (a type lists the same fields for
  // every object); nullptr for a type not registered.
  const std::set<std::string>* SettableFields(const std::string& type);

  ResourceStore& _store;
  const ComponentRegistry& _registry;
  std::map<std::string, Extent> _checked;
  // Templates whose check is under way: meeting one again is an include loop.
  std::set<std::string> _open;
  std::map<std::string, std::set<std::string>> _settable;
  std::set<std::string> _buttonHandlers;
};

}  // namespace engine
