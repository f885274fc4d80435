#pragma once
// A plain message box for the few moments the game must tell the player something before (or
// without) a window of its own.

#include <string_view>

namespace engine {

// Shows a modal information box with an OK button; false (with a log line) where the desktop has
// no way to show one, as in a headless run.
bool showMessageBox(std::string_view title, std::string_view text);

}  // namespace engine
