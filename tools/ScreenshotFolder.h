#pragma once
// Where the developer tools put their pictures: a "Screenshots" folder in the player's data
// folder. A name made from settings may hold anything, so it is cleaned to a plain file name,
// and a picture never replaces one already there: the new one gets " (2)", " (3)", ... added.

#include <filesystem>
#include <string>
#include <string_view>

namespace tools {

inline constexpr const char* kScreenshotFolderName = "Screenshots";

// `name` with every character that is not safe in a file name on any platform replaced by
// '_', without leading dots or spaces; "Screenshot" when nothing is left.
std::string sanitisedFileName(std::string_view name);

// The path a new picture called `name` ("Image 7.png") gets under `dataDir`/Screenshots: the
// folder is made when missing, the name is cleaned, and an existing file is never the answer.
// An empty `dataDir` means the current folder's "Screenshots". Empty (error logged) when the
// folder cannot be made.
std::filesystem::path newScreenshotPath(const std::filesystem::path& dataDir, std::string_view name);

}  // namespace tools
