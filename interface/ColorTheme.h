#pragma once
// The interface's colour theme, kept in the settings store as 16 float keys (each of
// "MainColor", "SecondaryColor", "TextColor", "SecondaryTextColor" followed by "R", "G", "B"
// or "A"). UI_ColorSelector writes the chosen theme each frame; UI_ColorApply colours its
// button, image and text from the stored theme each frame (absent channels read 0).

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace interface {

// One colour theme.
struct UI_ColorBlock {
  engine::Color MainColor;
  engine::Color SecondaryColor;
  engine::Color TextColor;
  engine::Color SecondaryTextColor;
};

class UI_ColorSelector : public engine::Component {
 public:
  UI_ColorBlock SelectedColorBlock;

  void update() override;
  void SetColorWithPrefix(std::string_view str, const engine::Color& c);
  void SetColor(int index);  // does nothing

  static void reflect(engine::Reflector<UI_ColorSelector>& r);
};

enum class UI_ColorType { Main = 0, Secondary = 1 };

class UI_ColorApply : public engine::Component {
 public:
  UI_ColorType Type = UI_ColorType::Main;
  bool Inverted = false;  // images and texts take the inverse colour
  engine::Color MainColor;
  engine::Color SecondaryColor;
  engine::Color TextColor;
  engine::Color SecondaryTextColor;

  void update() override;
  void SetButtonColor();
  void SetImageColor();
  void SetTextColor();
  static engine::Color Inverse(const engine::Color& c);  // (1 - r, 1 - g, 1 - b), alpha 1
  engine::Color GetColorWithPrefix(std::string_view str) const;

  static void reflect(engine::Reflector<UI_ColorApply>& r);
};

}  // namespace interface
