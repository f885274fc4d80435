#pragma once
// Where the game's packed assets folder is: always found from the running executable's own
// location, never from the current directory (a game started from a menu or another folder
// must find the same files).

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// The folder holding the running executable (from /proc/self/exe), if the system says.
std::optional<std::filesystem::path> executableFolder();

// The places an assets folder may be, in the order they are tried, for an executable in
// `exeFolder`: beside it (a packaged folder), one level up (the build tree's app folders),
// the installed data folder ../share/<game>/assets, and last the source tree's assets folder
// recorded when the build was configured (runs from the build tree).
std::vector<std::filesystem::path> assetsFolderCandidates(const std::filesystem::path& exeFolder);

// The first candidate that exists; nothing (error logged) when there is none.
std::optional<std::filesystem::path> findAssetsFolder();

}  // namespace engine
