/*
 * Resolves a button's named handler among its target's components and calls it, and tints the
 * button's image to show its state. FindHandler does the lookup for both Press and BindingProblem,
 * so the check at load and the one at click time follow the same rule. A bad binding throws when a
 * field is set through its proxy, but is only logged when the button is pressed.
 */
#include "engine/ui/Button.h"

#include <functional>
#include <memory>

#include <glm/common.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FatalError.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/HandlerList.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

struct FoundHandler {
  std::shared_ptr<Object> Owner;  // keeps the component's memory while its handler runs
  std::function<void()> Call;
};

// Takes the first live component that offers the name. The function is copied out because the
// HandlerList it sits in dies with the loop pass.
std::optional<FoundHandler> FindHandler(const GameObject& target, const std::string& name) {
  for (const auto& component : target.Components()) {
    auto* handlers = dynamic_cast<ClickHandlers*>(component.get());
    if (!handlers || !component->IsAlive()) continue;
    HandlerList list;
    handlers->DescribeHandlers(list);
    if (const auto* call = list.Find(name)) return FoundHandler{component, *call};
  }
  return std::nullopt;
}

std::string OfferedHandlers(const GameObject& target) {
  std::string names;
  for (const auto& component : target.Components()) {
    auto* handlers = dynamic_cast<ClickHandlers*>(component.get());
    if (!handlers || !component->IsAlive()) continue;
    HandlerList list;
    handlers->DescribeHandlers(list);
    for (const std::string& name : list.Names()) names += (names.empty() ? "" : ", ") + name;
  }
  return names.empty() ? "none" : names;
}

}  // namespace

// Either field may be set first: each setter stores its value and then runs the check, which does
// nothing until both are there.
Button::Button()
    : _targetField{[this] { return Target; },
                   [this](const Ref<GameObject>& target) {
                     Target = target;
                     CheckTemplateBinding();
                   }},
      _handlerField{[this] { return Handler; },
                    [this](const std::string& handler) {
                      Handler = handler;
                      CheckTemplateBinding();
                    }} {}

std::optional<std::string> Button::BindingProblem(const GameObject& target,
                                                  const std::string& handler) {
  if (handler.empty()) return "no handler is named";
  if (FindHandler(target, handler)) return std::nullopt;
  return "no component on \"" + target.Name() + "\" has the handler \"" + handler +
         "\" (handlers there: " + OfferedHandlers(target) + ")";
}

void Button::CheckTemplateBinding() const {
  GameObject* target = Target.Get();
  if (!target || Handler.empty()) return;
  if (auto problem = BindingProblem(*target, Handler)) throw FieldError(*problem);
}

// The colour is saved only on leaving Normal, so tints do not pile up: a channel of 0.6 goes to
// 0.75 on hover and then to 0.42 when pressed, not to 0.525.
void Button::ShowLook(Look look) {
  if (look == _look) return;
  Image* image = GetGameObject().GetComponent<Image>();
  if (image && _look == Look::Normal) _normalColour = image->Color;
  _look = look;
  if (!image) return;
  constexpr float kHoverLighten = 1.25f;
  constexpr float kPressDarken = 0.7f;
  const float factor = look == Look::Hover     ? kHoverLighten
                       : look == Look::Pressed ? kPressDarken
                                               : 1.0f;
  // Lightening is capped at 1, so 0.9 gives 1 rather than 1.125; alpha keeps its own value.
  image->Color =
      glm::vec4(glm::min(glm::vec3(_normalColour) * factor, glm::vec3(1.0f)), _normalColour.a);
}

void Button::Press() {
  if (!ClickSound.Empty()) {
    if (AudioSystem* audio = GetRuntime().Find<AudioSystem>()) audio->Play(ClickSound, {});
  }
  Log& log = GetRuntime().GetLog();
  // Built before the call, since the catch below needs the path when the button may already be
  // gone.
  const std::string where = "Button \"" + GetGameObject().Path() + "\": ";
  GameObject* target = Target.Get();
  if (!target) {
    log.Write(where + "pressed, but its target is not set or is gone");
    return;
  }
  std::optional<FoundHandler> found = FindHandler(*target, Handler);
  if (!found) {
    // BindingProblem repeats the lookup that just failed, so it has a text to give here.
    log.Write(where + *BindingProblem(*target, Handler));
    return;
  }
  // The handler may destroy this button (a screen that switches state), so nothing of it is
  // touched once the call has begun.
  const std::string handler = Handler;
  try {
    found->Call();
  } catch (const FatalError&) {
    throw;
  } catch (const std::exception& e) {
    log.Write(where + handler + " failed: " + e.what());
  }
}

void Button::DescribeFields(FieldList& fields) {
  // Target and handler go through the proxies so that setting them runs the binding check; the
  // other fields are bound directly.
  fields.Add("target", _targetField);
  fields.Add("handler", _handlerField);
  fields.Add("interactable", Interactable);
  fields.Add("clickSound", ClickSound);
}

}  // namespace engine
