/*
 * Finds the assets folder by reading the executable's path, deriving an ordered candidate list
 * from it and taking the first that is a directory. An unknown executable folder travels as an
 * empty path, which leaves only the source tree's folder to try.
 */
#include "engine/resources/AssetsFolder.h"

#include <system_error>

#include "engine/core/Log.h"

#ifndef GAME_DATA_NAME
#error "GAME_DATA_NAME must name the installed data folder"
#endif
#ifndef GAME_SOURCE_ASSETS_DIR
#error "GAME_SOURCE_ASSETS_DIR must name the source tree's assets folder"
#endif

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> executableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::nullopt;
  return exe.parent_path();
}

std::vector<fs::path> assetsFolderCandidates(const fs::path& exeFolder) {
  std::vector<fs::path> candidates;
  // An empty folder would give the relative path "assets", which depends on the current directory.
  if (!exeFolder.empty()) {
    candidates.push_back(exeFolder / "assets");
    // For /opt/ride/bin this is /opt/ride/assets, and the next is under /opt/ride/share.
    candidates.push_back(exeFolder.parent_path() / "assets");
    candidates.push_back(exeFolder.parent_path() / "share" / GAME_DATA_NAME / "assets");
  }
  candidates.emplace_back(GAME_SOURCE_ASSETS_DIR);
  return candidates;
}

std::optional<fs::path> findAssetsFolder() {
  const fs::path exeFolder = executableFolder().value_or(fs::path());
  const auto candidates = assetsFolderCandidates(exeFolder);
  for (const auto& candidate : candidates) {
    std::error_code ec;
    // With the error code, a candidate that cannot be examined is skipped instead of throwing.
    if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
  }
  std::string tried;
  for (const auto& candidate : candidates) tried += (tried.empty() ? "" : ", ") + candidate.string();
  Log::error("Packed resources: no assets folder found for the executable in {} (tried {})",
             exeFolder.empty() ? std::string("an unknown folder") : exeFolder.string(), tried);
  return std::nullopt;
}

}  // namespace engine
