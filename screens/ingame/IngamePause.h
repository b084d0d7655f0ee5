#pragma once
// The play screen's pause popup: the option button opens it, resume closes it; leaving (quit,
// once confirmed) goes to the title.

namespace Voidrift::UI {

class Ingame;

class IngamePause {
 public:
  static constexpr const char* OPTION_HANDLER = "OnClickOption";

  explicit IngamePause(Ingame& screen) : _screen(screen) {}

  void OnClickOption();
  void OnClickResume();
  bool IsPaused() const;
  void Leave();

 private:
  Ingame& _screen;
};

}  // namespace Voidrift::UI
