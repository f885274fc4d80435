#pragma once
// The device's preferred language, as the platform reports it.

#include <string>

namespace engine {

struct PreferredLanguage {
  bool reported = false;  // whether the platform gave a list of languages at all
  std::string language;   // ISO 639-1 name of the first preferred language ("de"); empty when none
  std::string problem;    // why the platform reported none, when it says
};

PreferredLanguage preferredLanguage();

}  // namespace engine
