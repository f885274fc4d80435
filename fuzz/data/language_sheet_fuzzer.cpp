// Feeds arbitrary language files to the language service: the input is split at the first NUL
// byte into the English files of two sheets, and the service starts, switches and looks up.

#include "data/Language.h"
#include "data/XMLError.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

namespace {

class FuzzResources : public data::LanguageResources {
 public:
  std::map<std::string, std::string, std::less<>> files;
  bool Exists(std::string_view path) const override { return files.find(path) != files.end(); }
  std::optional<std::string> ReadText(std::string_view path) const override {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
};

class FuzzMemory : public data::LanguageMemory {
 public:
  std::string last;
  std::string LastLanguage() const override { return last; }
  void SetLastLanguage(std::string_view codeName) override { last = codeName; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setEchoToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  FuzzResources files;
  files.files["Languages/EN_Main"] = std::string(input.substr(0, nul));
  if (nul != std::string_view::npos) files.files["Languages/EN_Menu"] = std::string(input.substr(nul + 1));
  FuzzMemory memory;
  data::Language language(data::LocalizationSettings{.sheetTitles = {"Main", "Menu"}}, files, memory);
  try {
    language.Initialise({.systemLanguage = "English", .cultureIsoName = "en"});
    (void)language.Get("MAIN_WELCOME");
    (void)language.Get("PLAY", "Menu");
    (void)language.SwitchLanguage("xx");
  } catch (const data::LanguageError&) {
    // A broken sheet: the service says so and stays usable to ask.
  }
  return 0;
}
