// A button: a tap that goes down and comes up inside its rect calls the named handler of a
// component on its target object (the first component there that offers that handler).
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/FieldProxy.h"

namespace engine {

class Button : public Component {
 public:
  Button();

  Ref<GameObject> Target;
  std::string Handler;
  bool Interactable = true;

  // Calls the handler once; a missing target or handler is one log line.
  void Press();

  // Why `handler` cannot be called on `target`, or nothing when it can.
  static std::optional<std::string> BindingProblem(const GameObject& target,
                                                   const std::string& handler);

  void DescribeFields(FieldList& fields) override;

 private:
  // Checked as soon as the template has given both, so a misspelt handler names its place.
  void CheckTemplateBinding() const;

  FieldProxy<Ref<GameObject>> _targetField;
  FieldProxy<std::string> _handlerField;
};

}  // namespace engine
