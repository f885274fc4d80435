#include "ads/AdsTestPanel.h"

#include <fmt/format.h>

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "ads/NoticeWatchers.h"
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
  // A dialogue tried from here is drawn by its canvas, under this pass: the panel makes way.
  if (openDialogue_ || (layer != nullptr && layer->RatingDialogueInstance)) return;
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
    y += row;
    if (gui->button({260, y, 220, 38}, "Rewarded, no coins"))
      AdInitializer::ShowVexaAdIncentivized([](bool watched) {
        engine::Log::info(watched ? "Incentivize User" : "The video was not watched to the end");
      });
    // The dialogues and the icon, shown as their rules would show them.
    y += row;
    const auto open = [&](const engine::ObjectRef& dialogue) {
      engine::ObjectRef scenes;  // this screen has no dialogue of its own: the layer's kept one
      openDialogue_ = showDialogue(*this, scenes, dialogue);
    };
    if (gui->button({260, y, 105, 38}, "Rating"))
      layer->ShowRatingUnconditionaly(RatingDialogueType::DayBased);
    if (gui->button({375, y, 105, 38}, "Update")) open(layer->templates.UpdateDialogue);
    y += row;
    if (gui->button({260, y, 105, 38}, "Privacy")) open(layer->templates.PrivacyDialogue);
    if (gui->button({375, y, 105, 38}, "Information")) open(layer->templates.InformationDialogue);
    y += row;
    if (gui->button({260, y, 220, 38}, "Icon ad")) layer->ShowIconAd();
  }
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  engine::GuiStyle panel = engine::Gui::boxStyle();
  panel.fontSize = 13;
  panel.alignment = engine::TextAnchor::UpperLeft;
  panel.background = engine::Color{0, 0, 0, 0.6f};
  gui->box({500, top, static_cast<float>(engine().app().screenWidth) - 520, 530}, text, panel);
}

}  // namespace ads
