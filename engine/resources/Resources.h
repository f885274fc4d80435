#pragma once
// Named resources packed with the game in its assets folder: texts (language sheets, settings
// records, documents) and bytes (textures and sound clips, which the render and audio layers
// decode). A name is a path relative to the assets folder, such as "lang/English.xml".
//
// A resource that is not there reads as absent and the caller falls back; a name that tries to
// leave the assets folder ("..", absolute paths) is refused with an error logged.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  // The game's own assets, found from the executable's location (see AssetsFolder.h).
  static Resources packed();
  // The assets under `root` (tests and tools give their own folder).
  explicit Resources(std::filesystem::path root);

  // The assets folder, when one was found.
  const std::optional<std::filesystem::path>& root() const { return root_; }

  // The file of a resource, when it exists; textures and clips that a library opens by path.
  std::optional<std::filesystem::path> pathOf(std::string_view name) const;
  std::optional<std::string> readText(std::string_view name) const;
  std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name) const;

 private:
  Resources() = default;

  std::optional<std::filesystem::path> root_;
};

}  // namespace engine
