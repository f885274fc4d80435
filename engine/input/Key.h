#pragma once
// The keys the game reads, independent of the platform layer.

#include <string_view>

namespace engine {

enum class Key {
  Unknown,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Up,
  Down,
  Left,
  Right,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Slash,
  Count
};

// Names as scripts and logs write them: "A", "7", "Up", "Escape", "RightCtrl", "F11", "/".
std::string_view keyName(Key key);
Key keyFromName(std::string_view name);  // Key::Unknown when there is no such key

}  // namespace engine
