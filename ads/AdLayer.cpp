/*
 * Builds the ad layer, runs its start-up and reacts to what the networks report. `install` adds
 * the layer to the engine along with a kept object whose `AdStartUp` component runs `StartUp`:
 * settings first, then the brand, then the network clients. After that, frame updates move the
 * placement on, and the clients' notices come back through `networkNotice`, which swaps banners
 * between Admob and AppLovin. Rating events and icons are shown as copies of the scene templates,
 * with a reference kept to avoid a second copy. Moments find the layer through
 * `AdInitializer::intance`, set by the constructor and cleared by the destructor.
 */
#include "ads/AdLayer.h"

#include "ads/AdInitializer.h"
#include "ads/AdMessages.h"
#include "ads/RatingDialogueHandler.h"
#include "ads/TestAdOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/net/WebClient.h"
#include "engine/store/SettingsService.h"

namespace ads {

namespace {

// The kept object that runs the start-up chain as a waiting sequence.
struct AdStartUp : engine::Component {
  // Filled in by `install` straight after the component is added, before the object's start needs
  // it; if it stays null, no chain is started.
  AdLayer* layer = nullptr;
  void start() override {
    if (layer != nullptr) startSequence(layer->StartUp());
  }
};

}  // namespace

// The order matters: `options.packed` is moved into `packed_` before the body runs, so the body
// must read `packed_`, and the placement is built on the handler made just before it. The seed is
// mixed with a constant so that this generator follows a different sequence from one seeded with
// the plain value. `intance` is set last, so that a moment cannot find a layer that is only half
// built.
AdLayer::AdLayer(engine::Engine& engine, AdLayerOptions options)
    : engine_(engine), random_(engine.config().seed ^ 0xad5u), packed_(std::move(options.packed)) {
  engine::Log::info("Creating Ads Handler Instance");
  handler_ = std::make_unique<AdvertisementHandler>(options.persistentFolder, options.packedFolder, packed_);
  placement_ =
      std::make_unique<AdPlacement>(*handler_, engine::SettingsService::install(engine).store(), random_);
  for (const AdvertisementType type :
       {AdvertisementType::Admob, AdvertisementType::VexaAd, AdvertisementType::AppLovin,
        AdvertisementType::AdColony, AdvertisementType::Vungle}) {
    // A fresh copy for each network, so the two flags set below do not carry over to the next:
    // only VexaAd is rewarded, and only AppLovin and Admob have banners.
    TestModeTuning tuning = options.testMode;
    tuning.rewarded = type == AdvertisementType::VexaAd;
    tuning.banner = type == AdvertisementType::AppLovin || type == AdvertisementType::Admob;
    auto& network = placement_->addNetwork(std::make_unique<TestModeAdNetwork>(type, tuning, random_));
    // The receiver captures `this`. The networks belong to the placement, which this layer owns,
    // so the layer must stay at the same address while they can report.
    network.setNoticeReceiver(
        [this](AdvertisementType from, std::string_view what) { networkNotice(from, what); });
  }
  rating_ = std::make_unique<RatingSystem>(engine::SettingsService::install(engine).store(),
                                           std::move(options.rating));
  launchRequest_ = rating_->launch(engine::WallClock::of(engine).now());
  // Starting from the packed brand gives the link buttons addresses before any answer arrives, and
  // gives `StartUp` a name to fall back on.
  SelectedBrand = packed_.Brand;
  AdInitializer::intance = this;
}

// The pointer is cleared only if it still names this layer, so destroying an old layer does not
// unhook a newer one.
AdLayer::~AdLayer() {
  if (AdInitializer::intance == this) AdInitializer::intance = nullptr;
}

// A second call returns the layer already there and ignores its options. The web client is added
// first because `StartUp` passes it to both online steps. The object must survive scene loads,
// since the waiting start-up chain and the message receivers live on it.
AdLayer& AdLayer::install(engine::Engine& engine, AdLayerOptions options) {
  if (AdLayer* existing = of(engine)) return *existing;
  if (engine.system<engine::WebClient>() == nullptr) engine.addSystem(std::make_unique<engine::WebClient>());
  AdLayer& layer = engine.addSystem(std::make_unique<AdLayer>(engine, std::move(options)));
  engine::Object& object = engine.world().createObject("AdInitializer");
  engine.world().keepAcrossLoads(object);
  object.addComponent<AdStartUp>()->layer = &layer;
  object.addComponent<TestAdOverlay>();
  object.addComponent<AdMessages>();
  object.addComponent<AdInitializerJS>();
  layer.keptObject = &object;
  return layer;
}

// Returns true when the event made the request due, even if no dialogue could be shown for want of
// a template.
bool AdLayer::ratingEvent(std::string_view eventName) {
  if (!rating_->EventDidOccur(eventName)) return false;
  ShowRatingUnconditionaly(RatingDialogueType::EventBaseds);
  return true;
}

engine::Object* AdLayer::ShowRatingUnconditionaly(RatingDialogueType type) {
  engine::Log::info("Showing Rating ");
  if (RatingDialogueInstance) {
    if (auto* open = RatingDialogueInstance->getComponentInChildren<RatingDialogueHandler>(true))
      open->Type = type;
    return RatingDialogueInstance.get();
  }
  if (!templates.RatingDialogue) {
    engine::Log::error("The rating request has no dialogue to show");
    return nullptr;
  }
  engine::Object* copy = engine_.world().instantiate(*templates.RatingDialogue);
  if (copy == nullptr) return nullptr;
  // The type is set before the copy is activated, so the handler already has it when it becomes
  // active.
  if (auto* handler = copy->getComponentInChildren<RatingDialogueHandler>(true)) handler->Type = type;
  copy->setActive(true);
  RatingDialogueInstance = copy;
  return copy;
}

void AdLayer::ShowIconAd() {
  if (iconAdInstance_) return;  // this scene shows its icon already
  if (!templates.IconAdGO) {
    engine::Log::error("Icon ads have no icon object to show");
    return;
  }
  engine::Object* copy = engine_.world().instantiate(*templates.IconAdGO);
  if (copy == nullptr) return;
  copy->setActive(true);
  iconAdInstance_ = copy;
  engine::Log::info("Showing Icon Ads");
}

// Suppose Admob's banner fails: the flag goes up, AppLovin is asked, and if it reports a failure
// during that call, the nested notice finds the flag and stops. The outer call then hides Admob's
// banner and lowers the flag.
void AdLayer::networkNotice(AdvertisementType from, std::string_view what) {
  engine::Log::info("{} {}", networkName(from), what);
  if (what == AdNetwork::kBannerFailed && bannerFailingOver_) {
    // The other network's banner failed as well: no banner, rather than asking back and forth.
    engine::Log::warning("Neither banner network has a banner to show");
    return;
  }
  // This must be set before the `setBannerShown` calls below, since a client may report back from
  // inside them.
  bannerFailingOver_ = what == AdNetwork::kBannerFailed;
  if (from == AdvertisementType::Admob) {
    if (what == AdNetwork::kBannerFailed) {
      engine::Log::info("Admob Banner did Failed To Load.... Trying To Show Apploving Banner Ads");
      if (AdNetwork* appLovin = placement_->network(AdvertisementType::AppLovin))
        appLovin->setBannerShown(true);
      if (AdNetwork* admob = placement_->network(AdvertisementType::Admob)) admob->setBannerShown(false);
    } else if (what == AdNetwork::kClosed) {
      engine::Log::info("Inter did closed....");
      engine::Log::info("Requesting Admob Interstetial");
      // The closed ad has been used up, so the next one is requested now to have time to load
      // before another moment asks.
      if (AdNetwork* admob = placement_->network(AdvertisementType::Admob)) admob->requestNext();
    } else if (what == AdNetwork::kLoaded) {
      engine::Log::info("Inter did Loaded....");
    } else if (what == AdNetwork::kFailedToLoad) {
      engine::Log::info("Inter did Failed To Load....");
    }
  } else if (from == AdvertisementType::AppLovin) {
    engine::Log::info("******Applovin Log Event******");
    if (what == AdNetwork::kBannerFailed) {
      engine::Log::info("Applovin Banner Failed Trying To Show Admob Banner");
      if (AdNetwork* admob = placement_->network(AdvertisementType::Admob)) admob->setBannerShown(true);
    }
  }
  bannerFailingOver_ = false;
}

AdLayer* AdLayer::of(const engine::Engine& engine) { return engine.system<AdLayer>(); }

// Unscaled time keeps loads and shows moving while the game's time scale is zero, as in a pause.
void AdLayer::afterFixedSteps(float) { placement_->update(engine_.time().unscaledDeltaTime); }

// The settings come before the brand because they may name it. Neither step's outcome is checked
// here, so once both waits end the clients are started with whatever values are then in force.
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

// Runs after the settings and brand steps because the notices are decided from the handler's
// dialogues. The networks are started before the banner is asked for.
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
