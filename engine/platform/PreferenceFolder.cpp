/*
 * Asks SDL for the application's writable folder and returns either its path or the reason for
 * failure.
 */
#include "engine/platform/PreferenceFolder.h"

#include <SDL.h>

namespace engine {

PreferenceFolder preferenceFolder(const char* organisation, const char* application) {
  char* path = SDL_GetPrefPath(organisation, application);
  if (path == nullptr) return {.path = {}, .problem = SDL_GetError()};
  PreferenceFolder out{.path = path, .problem = {}};
  // SDL allocated the path; `out` holds its own copy.
  SDL_free(path);
  return out;
}

}  // namespace engine
