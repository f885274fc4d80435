/*
 * Keeps a line of typed text and the focus that decides whether typing reaches it. Text from
 * setText and typeText passes through printableText, and listeners are called once text_ holds the
 * new value. Focus is lost through deactivate, which reports the end of the edit, and refresh
 * copies the outcome to the text and placeholder elements.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Object.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {

std::string printableText(std::string_view utf8, std::size_t existing, int limit) {
  std::string out;
  std::size_t count = existing;
  for (char32_t c : decodeUtf8(utf8)) {
    // Drops the C0 controls (newline and tab among them), DEL and 0x80 to 0x9F; dropped characters
    // do not use up the limit.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;
    if (limit > 0 && count >= static_cast<std::size_t>(limit)) break;
    out += encodeUtf8(c);
    ++count;
  }
  return out;
}

void InputField::setText(std::string value, bool notify) {
  std::string clean = printableText(value, 0, characterLimit);
  if (clean == text_) return;
  text_ = std::move(clean);
  if (notify) onValueChanged.invoke(text_);
}

void InputField::activate() {
  if (isActiveAndEnabled() && isInteractable()) focused_ = true;
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared before the event, so a listener that calls deactivate again returns at once.
  focused_ = false;
  onEndEdit.invoke(text_);
}

void InputField::typeText(std::string_view utf8) {
  if (!focused_) return;
  const std::string add = printableText(utf8, decodeUtf8(text_).size(), characterLimit);
  if (add.empty()) return;
  text_ += add;
  onValueChanged.invoke(text_);
}

void InputField::backspace() {
  if (!focused_ || text_.empty()) return;
  // Back over one whole character: continuation bytes first, then its lead byte.
  std::size_t n = text_.size();
  while (n > 0 && (static_cast<unsigned char>(text_[n - 1]) & 0xC0) == 0x80) --n;
  // For "é" (0xC3 0xA9) the loop steps back over 0xA9 and this cuts off 0xC3 with it.
  text_.resize(n > 0 ? n - 1 : 0);
  onValueChanged.invoke(text_);
}

void InputField::onPointerClick(PointerEvent&) { activate(); }

void InputField::onDisable() {
  Selectable::onDisable();
  deactivate();
}

void InputField::refresh(UiSystem& system) {
  Selectable::refresh(system);
  // Runs before the text is written, so the caret goes in the same pass.
  if (focused_ && !isInteractable()) deactivate();
  if (Text* t = textComponent.get()) t->text = focused_ ? text_ + "|" : text_;
  if (Graphic* p = placeholder.get()) {
    Color tint = p->tint();
    tint.a = text_.empty() && !focused_ ? 1.0f : 0.0f;
    p->setTint(tint);
  }
}

void InputField::reflect(Reflector<InputField>& r) {
  r.base<Selectable>();
  r.field("textComponent", &InputField::textComponent)
      .field("placeholder", &InputField::placeholder)
      .field("characterLimit", &InputField::characterLimit)
      .field("text", &InputField::text_)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace engine
