/*
 * Carries a four-colour theme from a selector to interface elements through the settings store. On
 * each update UI_ColorSelector writes its selected block where it differs, and UI_ColorApply reads
 * the colours back and paints the button, image or text on its own object. The two meet only in
 * the store's keys, made from a colour prefix and a channel letter, such as MainColorR, so both
 * sides must build them alike. A change shows once the selector and then the applier have updated.
 */
#include "interface/ColorTheme.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace interface {
namespace {

constexpr std::string_view kMain = "MainColor";
constexpr std::string_view kSecondary = "SecondaryColor";
constexpr std::string_view kText = "TextColor";
constexpr std::string_view kSecondaryText = "SecondaryTextColor";

std::string channel(std::string_view prefix, char c) { return std::string(prefix) + c; }

}  // namespace

void UI_ColorSelector::reflect(engine::Reflector<UI_ColorSelector>& r) {
  r.operation("SetColor", &UI_ColorSelector::SetColor);
}

void UI_ColorSelector::update() {
  SetColorWithPrefix(kMain, SelectedColorBlock.MainColor);
  SetColorWithPrefix(kSecondary, SelectedColorBlock.SecondaryColor);
  SetColorWithPrefix(kText, SelectedColorBlock.TextColor);
  SetColorWithPrefix(kSecondaryText, SelectedColorBlock.SecondaryTextColor);
}

void UI_ColorSelector::SetColorWithPrefix(std::string_view str, const engine::Color& c) {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  // Written only when changed: the store keeps every write on disk.
  const auto put = [&](char ch, float v) {
    const std::string key = channel(str, ch);
    // A missing key is written even if the value getFloat gives for it happens to equal v.
    if (!store.hasKey(key) || store.getFloat(key) != v) store.setFloat(key, v);
  };
  put('R', c.r);
  put('G', c.g);
  put('B', c.b);
  put('A', c.a);
}

void UI_ColorSelector::SetColor(int) {}

void UI_ColorApply::reflect(engine::Reflector<UI_ColorApply>& r) {
  r.field("Type", &UI_ColorApply::Type)
      .field("Inverted", &UI_ColorApply::Inverted)
      .field("MainColor", &UI_ColorApply::MainColor)
      .field("SecondaryColor", &UI_ColorApply::SecondaryColor)
      .field("TextColor", &UI_ColorApply::TextColor)
      .field("SecondaryTextColor", &UI_ColorApply::SecondaryTextColor)
      .operation("SetButtonColor", &UI_ColorApply::SetButtonColor)
      .operation("SetImageColor", &UI_ColorApply::SetImageColor)
      .operation("SetTextColor", &UI_ColorApply::SetTextColor);
}

engine::Color UI_ColorApply::GetColorWithPrefix(std::string_view str) const {
  const engine::SettingsStore& store = engine::SettingsService::of(engine());
  return {store.getFloat(channel(str, 'R')), store.getFloat(channel(str, 'G')),
          store.getFloat(channel(str, 'B')), store.getFloat(channel(str, 'A'))};
}

engine::Color UI_ColorApply::Inverse(const engine::Color& c) {
  // (0.2, 0.5, 1.0) becomes (0.8, 0.5, 0.0); alpha is set to 1 whatever it was, so a see-through
  // colour turns opaque.
  return {1.0f - c.r, 1.0f - c.g, 1.0f - c.b, 1.0f};
}

void UI_ColorApply::update() {
  // Refreshed before painting, as the setters below read these fields; values put in them
  // elsewhere last only until here.
  MainColor = GetColorWithPrefix(kMain);
  SecondaryColor = GetColorWithPrefix(kSecondary);
  TextColor = GetColorWithPrefix(kText);
  SecondaryTextColor = GetColorWithPrefix(kSecondaryText);
  // A button takes precedence over an image on the same object, while a text is coloured in either
  // case.
  if (object().getComponent<engine::Button>())
    SetButtonColor();
  else if (object().getComponent<engine::Image>())
    SetImageColor();
  if (object().getComponent<engine::Text>()) SetTextColor();
}

void UI_ColorApply::SetButtonColor() {
  auto* button = object().getComponent<engine::Button>();
  if (!button) return;
  const bool main = Type == UI_ColorType::Main;
  // Pressing swaps the two colours: for Main, MainColor at rest and SecondaryColor while pressed.
  // Inverted plays no part here.
  button->colors.normalColor = button->colors.highlightedColor = main ? MainColor : SecondaryColor;
  button->colors.pressedColor = main ? SecondaryColor : MainColor;
}

void UI_ColorApply::SetImageColor() {
  auto* image = object().getComponent<engine::Image>();
  if (!image) return;
  const engine::Color c = Type == UI_ColorType::Main ? MainColor : SecondaryColor;
  image->color = Inverted ? Inverse(c) : c;
}

void UI_ColorApply::SetTextColor() {
  auto* text = object().getComponent<engine::Text>();
  if (!text) return;
  const engine::Color c = Type == UI_ColorType::Main ? TextColor : SecondaryTextColor;
  text->color = Inverted ? Inverse(c) : c;
}

}  // namespace interface
