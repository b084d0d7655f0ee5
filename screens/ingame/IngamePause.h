#pragma once
// The play screen's pause popup: the option button opens it, resume closes it, quit leaves for
// the title; Esc stands for the option and resume buttons on the desktop.

namespace Voidrift::UI {

class Ingame;

class IngamePause {
 public:
  static constexpr const char* OPTION_HANDLER = "OnClickOption";

  explicit IngamePause(Ingame& screen) : _screen(screen) {}

  // Esc is the desktop's pause button, and its resume button while the popup is open; it opens
  // the popup only when a tap could press the pause button (not while the tutorial covers it).
  void HandleEscape();
  void OnClickOption();
  void OnClickResume();
  bool IsPaused() const;
  void OnClickQuit();

 private:
  bool OptionButtonReachable() const;

  Ingame& _screen;
};

}  // namespace Voidrift::UI
