#pragma once
// A line of text the player types: a click focuses it (while interactable); typed text arrives
// through the interface system (the platform's text-entry events), Backspace removes the last
// character, Return or a press elsewhere ends the edit. `onValueChanged` fires on each change,
// `onEndEdit` when the edit ends. The text element shows the text (with a caret while focused);
// the placeholder shows while it is empty.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

namespace engine {

class Text;

class InputField : public Selectable, public PointerClickHandler {
 public:
  InputField() = default;

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // characters; 0 = no limit
  UiAction<std::string> onValueChanged;
  UiAction<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (control characters dropped, cut at the limit).
  void setText(std::string text, bool notify = true);
  bool isFocused() const { return focused_; }
  void activate();
  void deactivate();

  // Typed text (UTF-8) and the editing keys, from the interface system while focused.
  void typeText(std::string_view utf8);
  void backspace();

  void onPointerClick(PointerEvent& event) override;
  void onDisable() override;
  void refresh(UiSystem& system) override;

  static void reflect(Reflector<InputField>& r);

 private:
  std::string text_;
  bool focused_ = false;
};

// Keeps the printable characters of UTF-8 text (malformed bytes become U+FFFD), at most `limit`
// characters counted with what `existing` already holds (0 = no limit).
std::string printableText(std::string_view utf8, std::size_t existingCharacters, int limit);

}  // namespace engine
