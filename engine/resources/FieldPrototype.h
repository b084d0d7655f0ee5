#pragma once
// A template component's fields read once. The first copy of a template reads each plain field
// (see PlainField) from its JSON into a component of the type kept for the purpose; later copies
// take those values over with a plain copy, and only references and fields that act through
// their owner are read from JSON for each copy.

#include <cstddef>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace engine {

class Component;

struct FieldPrototype {
  struct Step {
    std::size_t Field;             // index in the type's field list
    const nlohmann::json* Source;  // read for each copy; nullptr: copied from Values
    const std::string* Name;
  };

  std::shared_ptr<Component> Values;  // never attached to an object
  FieldList Fields;                   // Values' fields
  std::vector<Step> Steps;            // in the order the template gives the fields
};

}  // namespace engine
