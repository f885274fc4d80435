#include "ads/AdLayer.h"

#include "ads/AdInitializer.h"
#include "ads/TestAdOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/net/WebClient.h"
#include "engine/store/SettingsService.h"

namespace ads {

namespace {

// The kept object that runs the start-up chain as a waiting sequence.
struct AdStartUp : engine::Component {
  AdLayer* layer = nullptr;
  void start() override {
    if (layer != nullptr) startSequence(layer->StartUp());
  }
};

}  // namespace

AdLayer::AdLayer(engine::Engine& engine, AdLayerOptions options)
    : engine_(engine), random_(engine.config().seed ^ 0xad5u), packed_(std::move(options.packed)) {
  engine::Log::info("Creating Ads Handler Instance");
  handler_ = std::make_unique<AdvertisementHandler>(options.persistentFolder, options.packedFolder, packed_);
  placement_ =
      std::make_unique<AdPlacement>(*handler_, engine::SettingsService::install(engine).store(), random_);
  for (const AdvertisementType type :
       {AdvertisementType::Admob, AdvertisementType::VexaAd, AdvertisementType::AppLovin,
        AdvertisementType::AdColony, AdvertisementType::Vungle}) {
    TestModeTuning tuning = options.testMode;
    tuning.rewarded = type == AdvertisementType::VexaAd;
    tuning.banner = type == AdvertisementType::AppLovin || type == AdvertisementType::Admob;
    auto& network = placement_->addNetwork(std::make_unique<TestModeAdNetwork>(type, tuning, random_));
    network.setNoticeReceiver([](AdvertisementType from, std::string_view what) {
      engine::Log::info("{} {}", networkName(from), what);
    });
  }
  rating_ = std::make_unique<RatingSystem>(engine::SettingsService::install(engine).store(),
                                           std::move(options.rating));
  launchRequest_ = rating_->launch(engine::WallClock::of(engine).now());
  if (launchRequest_ != RatingDialogueType::None) engine::Log::info("Showing Rating ");
  SelectedBrand = packed_.Brand;
  AdInitializer::intance = this;
}

AdLayer::~AdLayer() {
  if (AdInitializer::intance == this) AdInitializer::intance = nullptr;
}

AdLayer& AdLayer::install(engine::Engine& engine, AdLayerOptions options) {
  if (AdLayer* existing = of(engine)) return *existing;
  if (engine.system<engine::WebClient>() == nullptr) engine.addSystem(std::make_unique<engine::WebClient>());
  AdLayer& layer = engine.addSystem(std::make_unique<AdLayer>(engine, std::move(options)));
  engine::Object& object = engine.world().createObject("AdInitializer");
  engine.world().keepAcrossLoads(object);
  object.addComponent<AdStartUp>()->layer = &layer;
  object.addComponent<TestAdOverlay>();
  return layer;
}

bool AdLayer::ratingEvent(std::string_view eventName) {
  if (!rating_->EventDidOccur(eventName)) return false;
  engine::Log::info("Showing Rating ");
  return true;
}

AdLayer* AdLayer::of(const engine::Engine& engine) { return engine.system<AdLayer>(); }

void AdLayer::afterFixedSteps(float) { placement_->update(engine_.time().unscaledDeltaTime); }

engine::Sequence AdLayer::StartUp() {
  if (initialized_) co_return;
  engine::Log::info("Tryng Onlien File Read");
  engine::WebClient* web = engine_.system<engine::WebClient>();
  co_await handler_->LoadAdvertisementSettingsOnline(web, nullptr);
  // AdFileDidLoaded: the brand the settings name, else the packed one.
  const std::string brand =
      handler_->ApplicationBrandNameSTR.empty() ? SelectedBrand.BrandName : handler_->ApplicationBrandNameSTR;
  co_await handler_->GetBrandDetailOnline(web, brand, SelectedBrand, nullptr);
  InitializeAndLoadAllAds();
}

void AdLayer::InitializeAndLoadAllAds() {
  engine::Log::info("Will Initialize ads now");
  engine::Log::info("All Ad Ids Are Initialized");
  initialized_ = true;
  AdInitializer::initialized = true;
  notices_ = decideNotices(handler_->dialogues, packed_.BUNDLE_VERSION,
                           engine::SettingsService::install(engine_).store());
  placement_->startNetworks();
  placement_->HideBannerView();
  placement_->ShowBannerView();
  engine::Log::info("Adinitializer Initialized {}", initialized_);
  engine::Log::info("All Ads Are Loaded");
}

}  // namespace ads
