// Feeds arbitrary text to the brand document check, asking for a fixed brand name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ads/AdSettingsDocument.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::setEchoToStderr(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto brand = ads::readBrandDocument(text, "Maker", error);
  if (!brand && error.empty()) std::abort();
  if (brand && brand->brand && brand->brand->BrandName != "Maker") std::abort();
  if (brand && brand->brand && !brand->hasBrands) std::abort();
  return 0;
}
