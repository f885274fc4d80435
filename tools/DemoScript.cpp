/*
 * Draws the text area on each GUI pass and keeps the returned text as the next pass's input;
 * without a Gui it does nothing.
 */
#include "tools/DemoScript.h"

#include "engine/input/Input.h"
#include "engine/ui/Gui.h"

namespace tools {

void DemoScript::reflect(engine::Reflector<DemoScript>& r) { r.field("text", &DemoScript::text); }

void DemoScript::onGUI() {
  engine::Gui* gui = engine::Gui::of(*this);
  if (!gui) return;
  const float width = 200.0f, height = 30.0f;
  const float left = static_cast<float>(input().screenWidth()) / 2.0f - width / 2.0f;
  text = gui->textArea({left, 50.0f, width, height}, text);
}

}  // namespace tools
