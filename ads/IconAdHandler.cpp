/*
 * Runs a coroutine that walks the icon list of the ad settings and puts each usable picture on an
 * image element, while a button press opens the store page of the picture last put up. start()
 * wires the button, takes the delay from the settings and launches Cycle(), which ends at once if
 * the ad layer is not yet set. Loop and press share two indices: currentindex is the icon being
 * tried, currentshowingiconindex the last one decoded. A press during a download or after a
 * failure therefore still matches the visible icon.
 */
#include "ads/IconAdHandler.h"

#include <stb_image.h>

#include <span>

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/net/WebClient.h"
#include "engine/platform/Browser.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ads {

namespace {

// A picture within the limits, decoded; null (logged) otherwise.
std::shared_ptr<engine::Texture> decodeIcon(const std::string& body, const std::string& url) {
  int width = 0, height = 0, channels = 0;
  const auto* bytes = reinterpret_cast<const stbi_uc*>(body.data());
  // Reads the size from the picture's header without decoding pixels: a small compressed file can
  // declare dimensions that would need a huge buffer.
  if (!stbi_info_from_memory(bytes, static_cast<int>(body.size()), &width, &height, &channels)) {
    engine::Log::error("Icon {} is not a picture", url);
    return nullptr;
  }
  // The limit is inclusive: 512x512 passes, 513x100 is refused.
  if (width > IconAdHandler::kMaxIconSide || height > IconAdHandler::kMaxIconSide) {
    engine::Log::error("Icon {} is {}x{}, larger than {} pixels a side", url, width, height,
                       IconAdHandler::kMaxIconSide);
    return nullptr;
  }
  return engine::Texture::fromPng(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()),
                                  url);
}

}  // namespace

void IconAdHandler::reflect(engine::Reflector<IconAdHandler>& r) {
  r.field("DelayPerAd", &IconAdHandler::DelayPerAd)
      .operation("IconAdDidPressed", &IconAdHandler::IconAdDidPressed);
}

void IconAdHandler::start() {
  if (auto* button = object().getComponent<engine::Button>()) {
    // The listener can outlive this handler, so it holds a checked reference instead of a bare
    // this.
    const engine::Ref<IconAdHandler> self(this);
    button->onClick.addListener([self] {
      if (self) self->IconAdDidPressed();
    });
  }
  if (icon == nullptr) icon = object().getComponent<engine::Image>();
  // The settings override a delay set in the scene; this is read once, so later changes to the
  // settings' delay do not reach a running cycle.
  if (AdInitializer::intance != nullptr) DelayPerAd = AdInitializer::intance->settings().DelayPerIconAd;
  engine::Log::info("Icon Ad Handler Start");
  // Fully transparent until Cycle() has a first picture and sets alpha back to 1.
  if (icon != nullptr) icon->color = engine::Color{1, 1, 1, 0};
  startSequence(Cycle());
}

// The delay starts after a download has finished or failed, so the time between icons is download
// time plus delay.
engine::Sequence IconAdHandler::Cycle() {
  AdLayer* layer = AdInitializer::intance;
  engine::WebClient* web = engine().system<engine::WebClient>();
  if (layer == nullptr || web == nullptr || layer->settings().Icons.empty()) {
    engine::Log::error("Icon ads have no icons to show");
    co_return;
  }
  for (;;) {
    const std::vector<IconAd>& icons = layer->settings().Icons;
    if (icons.empty()) co_return;
    // currentindex is a public field and the list is read afresh each round, so an index past the
    // end starts over at 0.
    if (currentindex >= static_cast<int>(icons.size())) currentindex = 0;
    // A copy, because the text is used again after the coroutine has been suspended.
    const std::string url = icons[static_cast<std::size_t>(currentindex)].IconURL;
    engine::WebRequestOptions limits;
    limits.maxBytes = kMaxIconBytes;
    limits.conditional = false;  // the picture itself is not kept between downloads
    auto download = web->get(url, limits);
    co_await engine::waitForDownload(download);
    if (download->response.status != engine::WebStatus::Ok) {
      engine::Log::error("Icon {}: {}", url, download->response.error);
    } else if (auto texture = decodeIcon(download->response.body, url)) {
      // Moved only after a successful decode; a failed icon leaves both the old picture and its
      // store page in place.
      currentshowingiconindex = currentindex;
      engine::Log::info("Done Icon From URL {}", url);
      if (icon != nullptr) {
        icon->sprite = texture;
        icon->type = engine::ImageType::Simple;
        icon->color = engine::Color{1, 1, 1, 1};
        // Native size: the picture's own pixels.
        if (auto* rect = object().getComponent<engine::RectTransform>())
          rect->sizeDelta = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
      }
    }
    // Never a busy loop, even with a delay of 0 and every download failing at once.
    co_await engine::waitSeconds(std::max(DelayPerAd, 0.5f));
    // Advances after failures too, so one broken icon cannot hold up the rest. Three icons give 0,
    // 1, 2, 0; the divisor is at least 1, so an empty list cannot divide by zero.
    currentindex = (currentindex + 1) % static_cast<int>(std::max<std::size_t>(icons.size(), 1));
  }
}

// Does nothing while the index is still -1, before the first picture, or when it no longer fits
// the list.
void IconAdHandler::IconAdDidPressed() {
  AdLayer* layer = AdInitializer::intance;
  if (layer == nullptr || currentshowingiconindex < 0 ||
      currentshowingiconindex >= static_cast<int>(layer->settings().Icons.size()))
    return;
  const std::string& address =
      layer->settings().Icons[static_cast<std::size_t>(currentshowingiconindex)].PlayStoreURL;
  engine::Log::info(" Opening URL  {}", address);
  engine::Browser::open(engine(), address);
}

}  // namespace ads
