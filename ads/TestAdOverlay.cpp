/*
 * Draws the state of the test-mode networks on each GUI pass and turns button presses into calls
 * on them. It keeps no state: the networks are looked up again through the ad layer, and pressing
 * a button closes the ad in the network itself. The banner strip is drawn first and a full-screen
 * ad after it.
 */
#include "ads/TestAdOverlay.h"

#include <fmt/format.h>

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"

namespace ads {

void TestAdOverlay::onGUI() {
  AdLayer* layer = AdInitializer::intance;
  engine::Gui* gui = engine::Gui::of(*this);
  if (layer == nullptr || gui == nullptr) return;
  const float width = static_cast<float>(engine().app().screenWidth);
  const float height = static_cast<float>(engine().app().screenHeight);
  engine::GuiStyle strip = engine::Gui::boxStyle();
  strip.background = engine::Color{0.1f, 0.1f, 0.1f, 0.9f};
  strip.alignment = engine::TextAnchor::MiddleCenter;
  strip.fontSize = 18;

  // Both banners share the top strip; one strip names every network showing one.
  std::string banners;
  for (const AdvertisementType type : {AdvertisementType::AppLovin, AdvertisementType::Admob}) {
    // The cast gives null for a network that is missing or not a test-mode one, and such a network
    // is passed over.
    auto* network = dynamic_cast<TestModeAdNetwork*>(layer->placement().network(type));
    if (network != nullptr && network->bannerShown())
      banners += fmt::format("{}{}", banners.empty() ? "" : " + ", networkName(type));
  }
  if (!banners.empty()) gui->box({0, 0, width, 50}, "TEST BANNER · " + banners, strip);
  // If several networks are showing, the earliest in this list is the one drawn.
  for (const AdvertisementType type :
       {AdvertisementType::Admob, AdvertisementType::VexaAd, AdvertisementType::AppLovin,
        AdvertisementType::AdColony, AdvertisementType::Vungle}) {
    auto* network = dynamic_cast<TestModeAdNetwork*>(layer->placement().network(type));
    if (network == nullptr || !network->showing()) continue;
    engine::GuiStyle screen = strip;
    screen.fontSize = 36;
    screen.background = engine::Color{0.05f, 0.05f, 0.2f, 0.97f};
    gui->box({0, 0, width, height}, network->label(), screen);
    // A rewarded video offers both buttons from its first moment. At a width of 1280, Skip spans
    // 380 to 620 and Finish 660 to 900, even about the middle at 640.
    if (network->showingRewarded()) {
      if (gui->button({width / 2 - 260, height - 120, 240, 70}, "Skip")) network->skip();
      if (gui->button({width / 2 + 20, height - 120, 240, 70}, "Finish")) network->finish();
    } else if (network->shownSeconds() >= kCloseAfterSeconds &&
               gui->button({width - 130, 20, 110, 60}, "Close")) {
      network->skip();
    }
    break;  // one full-screen ad at a time
  }
}

}  // namespace ads
