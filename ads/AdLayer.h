#pragma once
// The ad layer of one run, as an engine system: the packed settings, the advertisement settings
// in force, the placement with its network clients, and the start-up chain (server settings,
// then the brand, then the clients start). Installed once by the game's set-up; the moments of
// `AdInitializer` reach it through `AdInitializer::intance`. Network clients move on once per
// frame with real time; nothing here waits on the network.

#include <filesystem>
#include <memory>

#include "ads/AdPlacement.h"
#include "ads/AdvertisementHandler.h"
#include "ads/NoticeDecisions.h"
#include "ads/RatingSystem.h"
#include "ads/TOLVSettings.h"
#include "ads/TestModeAdNetwork.h"
#include "engine/core/Engine.h"

namespace engine {
class WebClient;
}

namespace ads {

// The layer's object templates, kept for the whole run and set by the scene data at set-up: the
// four dialogues of the rating and notice rules and the cross-promotion icon.
struct AdTemplates {
  engine::ObjectRef RatingDialogue;
  engine::ObjectRef UpdateDialogue;
  engine::ObjectRef PrivacyDialogue;
  engine::ObjectRef InformationDialogue;
  engine::ObjectRef IconAdGO;
};

struct AdLayerOptions {
  std::filesystem::path persistentFolder;  // empty: nothing is saved (a run without a data folder)
  std::filesystem::path packedFolder;      // the assets folder
  TOLVSettings packed;
  // Developer setting: every network's test-mode fill rate and load time.
  TestModeTuning testMode{.fillRate = 0.8f, .loadSeconds = 2.0f, .showSeconds = 5.0f};
  RatingRules rating{.RatingEvents = {{"GameComplete", 3}, {"GameFail", 5}, {"AnyCoinPurchase", 2}}};
};

class AdLayer : public engine::System {
 public:
  AdLayer(engine::Engine& engine, AdLayerOptions options);
  ~AdLayer() override;

  // Installs the layer, and a web client when the engine has none.
  static AdLayer& install(engine::Engine& engine, AdLayerOptions options);
  static AdLayer* of(const engine::Engine& engine);

  void afterFixedSteps(float /*alpha*/) override;

  // The start-up chain; run by the layer's own kept object at its first frame.
  engine::Sequence StartUp();
  bool initialized() const { return initialized_; }

  TOLVSettings& packed() { return packed_; }
  AdvertisementHandler& settings() { return *handler_; }
  AdPlacement& placement() { return *placement_; }
  RatingSystem& rating() { return *rating_; }
  // The notices this run shows, decided when the clients start; the watchers clear them.
  const NoticeDecisions& notices() const { return notices_; }
  NoticeDecisions& notices() { return notices_; }
  // Counts a rating event and shows the rating request when it is due; true then.
  bool ratingEvent(std::string_view eventName);
  // The request the launch rules asked for, until a scene's watcher shows it.
  RatingDialogueType launchRequest() const { return launchRequest_; }
  void clearLaunchRequest() { launchRequest_ = RatingDialogueType::None; }

  AdTemplates templates;
  engine::ObjectRef keptObject;  // "AdInitializer": the chain, the messages and the templates
  // Shows the rating request (one at a time: an open one takes the new type) in this scene.
  engine::Object* ShowRatingUnconditionaly(RatingDialogueType type);
  engine::ObjectRef RatingDialogueInstance;
  // Shows the cross-promotion icon in this scene, once per scene.
  void ShowIconAd();
  engine::Engine& engine() const { return engine_; }
  ApplicationBrand SelectedBrand;
  double clock() const { return engine_.clock(); }

 private:
  void InitializeAndLoadAllAds();
  // What the networks report: the banners' failover and the interstitials' notices.
  void networkNotice(AdvertisementType from, std::string_view what);
  engine::ObjectRef iconAdInstance_;
  bool bannerFailingOver_ = false;

  engine::Engine& engine_;
  // Its own random source: draws and test-mode fills never shift the ride's seeded draws.
  engine::Random random_;
  TOLVSettings packed_;
  std::unique_ptr<AdvertisementHandler> handler_;
  std::unique_ptr<AdPlacement> placement_;
  std::unique_ptr<RatingSystem> rating_;
  RatingDialogueType launchRequest_ = RatingDialogueType::None;
  NoticeDecisions notices_;
  bool initialized_ = false;
};

}  // namespace ads
