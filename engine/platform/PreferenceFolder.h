#pragma once
// Where the platform keeps an application's own files (saved progress, settings): a folder for
// the maker and the application, created when missing.

#include <string>

namespace engine {

struct PreferenceFolder {
  std::string path;     // ends with the platform's separator; empty when there is none
  std::string problem;  // why there is none
};

PreferenceFolder preferenceFolder(const char* organisation, const char* application);

}  // namespace engine
