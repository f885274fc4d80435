// Feeds arbitrary text to the advertisement settings check: it must either refuse the text with
// a reason or give settings whose ranges are laid end to end within the weights' sum.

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
  const auto settings = ads::readAdSettings(text, error);
  if (!settings) {
    if (error.empty()) std::abort();  // every refusal says why
    return 0;
  }
  for (const ads::AdvertisementEvent& event : settings->AdEvents) {
    int end = 0;
    for (const ads::AdvertisementInfo& info : event.Advertisements) {
      if (info.RandomRangeStart != end || info.RandomRangeEnd < info.RandomRangeStart) std::abort();
      end = info.RandomRangeEnd;
    }
    if (end != event.MaximumPercentage || event.Advertisements.empty()) std::abort();
  }
  if (settings->FailureStack.empty()) std::abort();
  return 0;
}
