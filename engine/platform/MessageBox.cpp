/*
 * Shows a modal SDL box and logs the text instead when that fails.
 */
#include "engine/platform/MessageBox.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool showMessageBox(std::string_view title, std::string_view text) {
  // SDL needs terminated strings, which a view does not guarantee.
  const std::string t(title);
  const std::string body(text);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), body.c_str(), nullptr) != 0) {
    Log::warning("No message box could be shown ({}): {}", SDL_GetError(), body);
    return false;
  }
  return true;
}

}  // namespace engine
