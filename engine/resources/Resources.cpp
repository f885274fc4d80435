/*
 * Maps resource names to files under one root and reads them whole. Both readers go through
 * pathOf, so a refused or absent name yields nothing before a file is opened. Refusals and failed
 * reads are logged; a missing file is not.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/AssetsFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Names are relative paths inside the assets folder; anything that could reach outside it is
// refused, so a name taken from data can never read an arbitrary file.
std::optional<std::string_view> whyNameIsRefused(std::string_view name) {
  if (name.empty()) return "the name is empty";
  // System calls end a path at the first NUL, so the file opened could differ from the name
  // checked.
  if (name.find('\0') != std::string_view::npos) return "the name holds a NUL character";
  // Joining an absolute path with the / operator would discard the root.
  if (name.front() == '/') return "absolute paths are not resource names";
  for (const auto& part : fs::path(name)) {
    // Compares whole path parts: "a/../b" is refused even though it stays inside, while
    // "notes..txt" passes.
    if (part == "..") return "the name leaves the assets folder";
  }
  return std::nullopt;
}

template <typename Bytes>
std::optional<Bytes> readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (!in || ec) {
    Log::error("Packed resources: cannot read {}: {}", path.string(),
               ec ? ec.message() : std::string("open failed"));
    return std::nullopt;
  }
  // Parentheses select the count-and-fill constructor, which string and vector share; the buffer
  // must have its full size before read writes into it.
  Bytes bytes(static_cast<std::size_t>(size), {});
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (in.gcount() != static_cast<std::streamsize>(size)) {
    Log::error("Packed resources: {} ended early ({} of {} bytes)", path.string(), in.gcount(), size);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

Resources Resources::packed() {
  Resources found;
  // May stay empty; every later lookup of an acceptable name then returns nothing without logging
  // again.
  found.root_ = findAssetsFolder();
  return found;
}

Resources::Resources(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> Resources::pathOf(std::string_view name) const {
  if (const auto why = whyNameIsRefused(name)) {
    Log::error("Packed resources: refusing \"{}\": {}", name, *why);
    return std::nullopt;
  }
  if (!root_) return std::nullopt;
  fs::path path = *root_ / name;
  std::error_code ec;
  // A directory counts as absent too.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

std::optional<std::string> Resources::readText(std::string_view name) const {
  const auto path = pathOf(name);
  if (!path) return std::nullopt;
  return readWhole<std::string>(*path);
}

std::optional<std::vector<std::uint8_t>> Resources::readBytes(std::string_view name) const {
  const auto path = pathOf(name);
  if (!path) return std::nullopt;
  return readWhole<std::vector<std::uint8_t>>(*path);
}

}  // namespace engine
