#include "engine/platform/Locale.h"

#include <SDL.h>

namespace engine {

PreferredLanguage preferredLanguage() {
  // Cleared first, so an empty list with no error (a desktop with no language set) reads as no
  // problem rather than as a stale error from an earlier call.
  SDL_ClearError();
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return {.reported = false, .language = {}, .problem = SDL_GetError()};
  PreferredLanguage out{.reported = true, .language = {}, .problem = {}};
  if (locales[0].language != nullptr) out.language = locales[0].language;
  SDL_free(locales);
  return out;
}

}  // namespace engine
