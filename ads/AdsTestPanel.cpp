/*
 * Draws the ad test controls in immediate mode: each pass of onGUI lays out the buttons and runs
 * the matching call in the same pass that reports a press. The left column works through
 * components on the same object, while the right one needs the running AdLayer and is left out
 * without it. Meanwhile the log sink added in awake fills lines_, which onGUI joins into the text
 * box. The sink's lambda holds this, so onDestroy must remove it before the panel goes away.
 */
#include "ads/AdsTestPanel.h"

#include <fmt/format.h>

#include "ads/AdCallingTest.h"
#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "ads/AdvertisementSettingsReadTest.h"
#include "ads/NoticeWatchers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Gui.h"

namespace ads {

namespace {

struct MomentButton {
  const char* label;
  void (AdCallingTest::*call)();
};
// Row order is screen order, and each label is bound to its call by a member pointer, so another
// moment needs only another row. With ten rows of 40 from y = 220 the last sits at 580, and the
// draw button follows at 620.
constexpr MomentButton kMoments[] = {
    {"Game start", &AdCallingTest::ShowGameStartedAdd},
    {"Play pressed", &AdCallingTest::ShowStartButtonPressAdd},
    {"Selection screen", &AdCallingTest::ShowSelectionScreenEntredAd},
    {"Ride start", &AdCallingTest::ShowGamePlayStartAdd},
    {"Paused", &AdCallingTest::ShowGamePausedAdd},
    {"Level complete", &AdCallingTest::ShowGameCompleteScreenAdd},
    {"Ride failed", &AdCallingTest::ShowGameFaillScreenAdd},
    {"Back to menu", &AdCallingTest::ShowBackToMainMenuScreenAdd},
    {"Menu exit dialogue", &AdCallingTest::ShowExitButtonMainMenuAd},
    {"Ride exit dialogue", &AdCallingTest::ShowExitButtonGameplayAd},
};
// The index here sets the button's height on screen: Admob at 220, Vungle at 420.
constexpr AdvertisementType kNetworks[] = {
    AdvertisementType::Admob,    AdvertisementType::Chartboost, AdvertisementType::VexaAd,
    AdvertisementType::AppLovin, AdvertisementType::AdColony,   AdvertisementType::Vungle,
};

}  // namespace

void AdsTestPanel::awake() {
  sink_ = engine::Log::addSink([this](const engine::LogLine& line) {
    // Adding before trimming means the 25th line pushes out the oldest, leaving 24.
    lines_.push_back(line.text);
    while (lines_.size() > kLogLines) lines_.pop_front();
  });
}

// Runs again from the destructor, so sink_ goes back to -1 and the second call removes nothing.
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
  // Below the rewarded-video test button in the top-left corner.
  const float top = 220.0f;
  const float row = 40.0f;
  AdCallingTest* calls = object().getComponent<AdCallingTest>();
  float y = top;
  for (const MomentButton& moment : kMoments) {
    // The button is tested before calls, so it is still drawn when the object has no
    // AdCallingTest; a press then does nothing.
    if (gui->button({20, y, 220, 36}, moment.label) && calls) (calls->*moment.call)();
    y += row;
  }
  // Which network the settings in force would draw for the level-complete moment.
  if (auto* read = object().getComponent<AdvertisementSettingsReadTest>();
      read && gui->button({20, y, 220, 36}, "Draw at level end"))
    read->TestAdToShowAtSelectedEvent();
  if (layer != nullptr) {
    AdPlacement& placement = layer->placement();
    for (std::size_t i = 0; i < std::size(kNetworks); ++i) {
      const AdvertisementType type = kNetworks[i];
      // A null network gives a label with no suffix, which tells it apart from one that exists but
      // has no ad ready.
      const AdNetwork* network = placement.network(type);
      const std::string label = fmt::format("{}{}", networkName(type),
                                            network == nullptr   ? ""
                                            : network->isReady() ? " (ready)"
                                                                 : " (loading)");
      if (gui->button({260, top + row * static_cast<float>(i), 220, 36}, label)) {
        // Each press starts at the head of the failure order, not where an earlier attempt left
        // the index.
        placement.CurrentFailureIndex = 0;
        placement.ShowAdWithAdEventUnconditionally(type);
      }
    }
    // Continues under the six network rows: 220 + 6 * 40 + 10 = 470.
    y = top + row * static_cast<float>(std::size(kNetworks)) + 10.0f;
    if (gui->button({260, y, 105, 36}, "Banner on")) AdInitializer::ShowBannerView();
    if (gui->button({375, y, 105, 36}, "Banner off")) AdInitializer::HideBannerView();
    y += row;
    // Readiness changes only the label; a press makes the request either way.
    const bool ready = AdInitializer::CanShowVexaAdIncentivized();
    if (gui->button({260, y, 220, 36}, ready ? "Rewarded video" : "Rewarded: waiting..."))
      AdInitializer::ShowVexaAdIncentivizedGetCoins();
    y += row;
    if (gui->button({260, y, 220, 36}, "Rewarded, no coins"))
      AdInitializer::ShowVexaAdIncentivized([](bool watched) {
        engine::Log::info(watched ? "Incentivize User" : "The video was not watched to the end");
      });
    // The dialogues and the icon, shown as their rules would show them.
    y += row;
    // Keeps the shown dialogue in openDialogue_, which makes later passes return early while it is
    // up. Capturing by reference is fine because the lambda is used only within this pass.
    const auto open = [&](const engine::ObjectRef& dialogue) {
      engine::ObjectRef scenes;  // this screen has no dialogue of its own: the layer's kept one
      openDialogue_ = showDialogue(*this, scenes, dialogue);
    };
    if (gui->button({260, y, 105, 36}, "Rating"))
      layer->ShowRatingUnconditionaly(RatingDialogueType::DayBased);
    if (gui->button({375, y, 105, 36}, "Update")) open(layer->templates.UpdateDialogue);
    y += row;
    if (gui->button({260, y, 105, 36}, "Privacy")) open(layer->templates.PrivacyDialogue);
    if (gui->button({375, y, 105, 36}, "Information")) open(layer->templates.InformationDialogue);
    y += row;
    if (gui->button({260, y, 105, 36}, "Icon ad")) layer->ShowIconAd();
    if (gui->button({375, y, 105, 36}, "AppLovin top") && calls) calls->ShowApplovinBanner();
  }
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  engine::GuiStyle panel = engine::Gui::boxStyle();
  panel.fontSize = 13;
  panel.alignment = engine::TextAnchor::UpperLeft;
  panel.background = engine::Color{0, 0, 0, 0.6f};
  // The box starts at x = 500 and leaves 20 on the right: a 1280 wide screen gives a width of 760.
  gui->box({500, top, static_cast<float>(engine().app().screenWidth) - 520, 400}, text, panel);
}

}  // namespace ads
