#pragma once
// What the platform says of the screen the game draws on, each frame.

namespace engine {

// Pixels hidden at each edge by a notch, rounded corners or a home bar.
struct SafeInsets {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

struct ScreenSize {
  int Width = 1280;
  int Height = 720;
  // Device pixels per CSS pixel (point): about 3 on a phone, 1 on an ordinary monitor.
  float PixelRatio = 1.0f;
  SafeInsets Safe;
};

}  // namespace engine
