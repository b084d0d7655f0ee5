#pragma once
// The play screen's pause popup: the option button opens it, resume closes it, quit leaves for
// the title.

namespace Voidrift::UI {

class Ingame;

class IngamePause {
 public:
  static constexpr const char* OPTION_HANDLER = "OnClickOption";

  explicit IngamePause(Ingame& screen) : _screen(screen) {}

  void OnClickOption();
  void OnClickResume();
  bool IsPaused() const;
  void OnClickQuit();

 private:
  Ingame& _screen;
};

}  // namespace Voidrift::UI
