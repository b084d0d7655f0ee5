/*
 * Maps one SDL event at a time to at most one input event, keeping no state between calls. The
 * event's type selects the case, which fills in only the fields that kind needs, and an empty
 * result tells the caller to drop the event. Window and app lifecycle events all reduce to the
 * same focus pair.
 */
#include "engine/platform/SdlEvents.h"

namespace engine {

namespace {

// Value-initialised, so fields a case does not set keep their defaults.
InputEvent Make(InputEvent::Kind kind) {
  InputEvent event{};
  event.Type = kind;
  return event;
}

// Other buttons, such as the middle one, give nothing, and their events are dropped.
std::optional<MouseButton> Button(Uint8 sdlButton) {
  if (sdlButton == SDL_BUTTON_LEFT) return MouseButton::Left;
  if (sdlButton == SDL_BUTTON_RIGHT) return MouseButton::Right;
  return std::nullopt;
}

}  // namespace

std::optional<InputEvent> TranslateEvent(const SDL_Event& event, int width, int height,
                                         glm::vec2 mouseScale) {
  using Kind = InputEvent::Kind;
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      InputEvent out = Make(event.type == SDL_FINGERDOWN ? Kind::TouchDown
                            : event.type == SDL_FINGERUP ? Kind::TouchUp
                                                         : Kind::TouchMove);
      out.Id = static_cast<long long>(event.tfinger.fingerId);
      // A touch at x 0.5 in an 800 pixel wide window lands at 400.
      out.Position = {event.tfinger.x * static_cast<float>(width),
                      event.tfinger.y * static_cast<float>(height)};
      return out;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Without this check a tap could count twice, as a touch and as a click.
      if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      auto button = Button(event.button.button);
      if (!button) return std::nullopt;
      InputEvent out = Make(event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp);
      out.Button = *button;
      // With a mouseScale of 2, a click at (100, 50) becomes (200, 100).
      out.Position =
          glm::vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)) *
          mouseScale;
      return out;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      InputEvent out = Make(Kind::MouseMove);
      out.Position =
          glm::vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)) *
          mouseScale;
      return out;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Holding a key makes SDL repeat its key-down; only the first one passes.
      if (event.key.repeat) return std::nullopt;
      InputEvent out = Make(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
      out.Key = KeyName(event.key.keysym.sym);
      return out;
    }
    case SDL_WINDOWEVENT:
      // A window that loses focus and is then hidden can yield FocusLost twice in a row.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return Make(Kind::FocusLost);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return Make(Kind::FocusGained);
      // A hidden browser page, or a minimised window, is in the background too.
      if (event.window.event == SDL_WINDOWEVENT_HIDDEN) return Make(Kind::FocusLost);
      if (event.window.event == SDL_WINDOWEVENT_SHOWN) return Make(Kind::FocusGained);
      return std::nullopt;
    case SDL_APP_WILLENTERBACKGROUND:
      return Make(Kind::FocusLost);
    case SDL_APP_DIDENTERFOREGROUND:
      return Make(Kind::FocusGained);
    default:
      return std::nullopt;
  }
}

}  // namespace engine
