/*
 * Reduces touches, mouse and keys to one shared two-bit mask without keeping any state, so results
 * from different devices can be combined with OR.
 */
#include "screens/SteeringBits.h"

namespace Voidrift::UI {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kBoth = kLeft | kRight;

int HalfOf(float x, int screenWidth) {
  // The division is in integers: a width of 801 gives 400, so 400 is left and 400.5 is right.
  return x > static_cast<float>(screenWidth / 2) ? kRight : kLeft;
}

}  // namespace

int TouchBits(const std::vector<engine::Touch>& touches, int screenWidth) {
  int bits = 0;
  // Touches on both halves give 3.
  for (const engine::Touch& touch : touches) bits |= HalfOf(touch.Position.x, screenWidth);
  return bits;
}

int MouseBits(const engine::Input& input, int screenWidth) {
  if (input.MouseHeld(engine::MouseButton::Right)) return kBoth;
  if (input.MouseHeld(engine::MouseButton::Left))
    return HalfOf(input.MousePosition().x, screenWidth);
  return 0;
}

int KeyBits(const engine::Input& input) {
  int bits = 0;
  if (input.KeyHeld("a")) bits |= kLeft;
  if (input.KeyHeld("d")) bits |= kRight;
  if (input.KeyHeld("w")) bits |= kBoth;
  return bits;
}

}  // namespace Voidrift::UI
