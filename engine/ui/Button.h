// A button: a tap that goes down and comes up inside its rect calls the named handler of a
// component on its target object (the first component there that offers that handler). Its image
// lightens under the mouse and darkens while a finger or button is held on it; an optional
// "clickSound" plays on each press.
#pragma once

#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/audio/SoundDescription.h"
#include "engine/core/Component.h"
#include "engine/ui/FieldProxy.h"

namespace engine {

class Button : public Component {
 public:
  Button();

  Ref<GameObject> Target;
  std::string Handler;
  bool Interactable = true;
  SoundDescription ClickSound;

  enum class Look { Normal, Hover, Pressed };
  // Shown on the image of its own object; set by the interface every frame.
  void ShowLook(Look look);
  Look CurrentLook() const { return _look; }

  // Calls the handler once; a missing target or handler is one log line.
  void Press();

  // Why `handler` cannot be called on `target`, or nothing when it can.
  static std::optional<std::string> BindingProblem(const GameObject& target,
                                                   const std::string& handler);

  void DescribeFields(FieldList& fields) override;

 private:
  // Checked as soon as the template has given both, so a misspelt handler names its place.
  void CheckTemplateBinding() const;

  Look _look = Look::Normal;
  // The image's own colour, taken when it first leaves the normal look.
  glm::vec4 _normalColour{1.0f};
  FieldProxy<Ref<GameObject>> _targetField;
  FieldProxy<std::string> _handlerField;
};

}  // namespace engine
