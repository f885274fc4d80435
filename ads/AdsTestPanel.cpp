#include "ads/AdsTestPanel.h"

#include <fmt/format.h>

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Gui.h"

namespace ads {

namespace {

struct MomentButton {
  const char* label;
  void (*call)();
};
constexpr MomentButton kMoments[] = {
    {"Game start", AdInitializer::ShowGameStartedAdd},
    {"Play pressed", AdInitializer::ShowStartButtonPressAdd},
    {"Selection screen", AdInitializer::ShowSelectionScreenEntredAd},
    {"Ride start", AdInitializer::ShowGamePlayStartAdd},
    {"Paused", AdInitializer::ShowGamePausedAdd},
    {"Level complete", AdInitializer::ShowGameCompleteScreenAdd},
    {"Ride failed", AdInitializer::ShowGameFaillScreenAdd},
    {"Back to menu", AdInitializer::ShowBackToMainMenuScreenAdd},
    {"Menu exit dialogue", AdInitializer::ShowMainMenuExitDialogueAdd},
    {"Ride exit dialogue", AdInitializer::ShowGameplayExitDialogueAdd},
};
constexpr AdvertisementType kNetworks[] = {
    AdvertisementType::Admob,    AdvertisementType::Chartboost, AdvertisementType::VexaAd,
    AdvertisementType::AppLovin, AdvertisementType::AdColony,   AdvertisementType::Vungle,
};

}  // namespace

void AdsTestPanel::awake() {
  sink_ = engine::Log::addSink([this](const engine::LogLine& line) {
    lines_.push_back(line.text);
    while (lines_.size() > kLogLines) lines_.pop_front();
  });
}

void AdsTestPanel::onDestroy() {
  if (sink_ >= 0) engine::Log::removeSink(sink_);
  sink_ = -1;
}

void AdsTestPanel::onGUI() {
  engine::Gui* gui = engine::Gui::of(*this);
  if (gui == nullptr) return;
  AdLayer* layer = AdInitializer::intance;
  const float top = 140.0f;
  const float row = 44.0f;
  for (std::size_t i = 0; i < std::size(kMoments); ++i)
    if (gui->button({20, top + row * static_cast<float>(i), 220, 38}, kMoments[i].label)) kMoments[i].call();
  if (layer != nullptr) {
    AdPlacement& placement = layer->placement();
    for (std::size_t i = 0; i < std::size(kNetworks); ++i) {
      const AdvertisementType type = kNetworks[i];
      const AdNetwork* network = placement.network(type);
      const std::string label = fmt::format("{}{}", networkName(type),
                                            network == nullptr   ? ""
                                            : network->isReady() ? " (ready)"
                                                                 : " (loading)");
      if (gui->button({260, top + row * static_cast<float>(i), 220, 38}, label)) {
        placement.CurrentFailureIndex = 0;
        placement.ShowAdWithAdEventUnconditionally(type);
      }
    }
    float y = top + row * static_cast<float>(std::size(kNetworks)) + 10.0f;
    if (gui->button({260, y, 105, 38}, "Banner on")) AdInitializer::ShowBannerView();
    if (gui->button({375, y, 105, 38}, "Banner off")) AdInitializer::HideBannerView();
    y += row;
    const bool ready = AdInitializer::CanShowVexaAdIncentivized();
    if (gui->button({260, y, 220, 38}, ready ? "Rewarded video" : "Rewarded: waiting..."))
      AdInitializer::ShowVexaAdIncentivizedGetCoins();
  }
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  engine::GuiStyle panel = engine::Gui::boxStyle();
  panel.fontSize = 13;
  panel.background = engine::Color{0, 0, 0, 0.6f};
  gui->box({500, top, static_cast<float>(engine().app().screenWidth) - 520, 440}, text, panel);
}

}  // namespace ads
