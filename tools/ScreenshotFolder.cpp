/*
 * Turns an arbitrary picture name into an unused path in the screenshot folder. The folder is
 * created first, then the name is cleaned, then numbered variants are tried until one is free.
 * Nothing is written here; the caller gets only a path.
 */
#include "tools/ScreenshotFolder.h"

#include <system_error>

#include "engine/core/Log.h"

namespace tools {
namespace {

// Bytes from 0x80 up pass, so UTF-8 text survives unchanged.
bool safeCharacter(unsigned char c) {
  if (c < 0x20 || c == 0x7f) return false;
  switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|': return false;
    default: return true;
  }
}

}  // namespace

std::string sanitisedFileName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) out.push_back(safeCharacter(static_cast<unsigned char>(c)) ? c : '_');
  // A leading dot hides the file and ".." climbs out of the folder.
  const auto first = out.find_first_not_of(". ");
  // Separators are already '_' here, so "../a:b.png" has become ".._a_b.png" and leaves as
  // "_a_b.png".
  out = first == std::string::npos ? std::string() : out.substr(first);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
  return out.empty() ? std::string("Screenshot") : out;
}

std::filesystem::path newScreenshotPath(const std::filesystem::path& dataDir, std::string_view name) {
  const std::filesystem::path folder = dataDir / kScreenshotFolderName;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    engine::Log::error("The screenshot folder \"{}\" could not be made: {}", folder.string(),
                       error.message());
    return {};
  }
  const std::filesystem::path wanted = folder / sanitisedFileName(name);
  const std::string stem = wanted.stem().string();
  const std::string extension = wanted.extension().string();
  std::filesystem::path candidate = wanted;
  // The number goes before the extension to keep the file type: if "Image 7.png" exists, "Image 7
  // (2).png" is tried next.
  for (int copy = 2; std::filesystem::exists(candidate, error); ++copy)
    candidate = folder / (stem + " (" + std::to_string(copy) + ")" + extension);
  return candidate;
}

}  // namespace tools
