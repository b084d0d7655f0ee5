#pragma once
// What a screen does for the settings and quit popups it holds (the title and the play screen):
// each does "how to play" and "leave" its own way.

namespace engine {
class GameObject;
}

namespace Voidrift::UI {

class PopupHost {
 public:
  virtual ~PopupHost() = default;
  // The settings popup's "how to play": the teaching again.
  virtual void ShowHowToPlay() = 0;
  // The quit popup's yes.
  virtual void Leave() = 0;

  // The nearest screen above `popup` that hosts it, or nullptr.
  static PopupHost* Of(const engine::GameObject& popup);
};

}  // namespace Voidrift::UI
