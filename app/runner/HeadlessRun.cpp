#include "app/runner/HeadlessRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ostream>

#include "engine/core/ClassWideState.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsService.h"
#include "engine/render/RenderSystem.h"

namespace app {

HeadlessRun::HeadlessRun(RunnerOptions options, EngineSetup setup, std::ostream& out)
    : options_(std::move(options)), setup_(std::move(setup)), out_(out) {}

HeadlessRun::~HeadlessRun() {
  if (traceSink_ >= 0) engine::Log::removeSink(traceSink_);
  engine_.reset();
}

bool HeadlessRun::begin() {
  if (!options_.traceFile.empty()) {
    trace_.open(options_.traceFile);
    if (!trace_) {
      engine::Log::error("Cannot write the trace file \"{}\"", options_.traceFile);
      return false;
    }
    traceSink_ = engine::Log::addSink([this](const engine::LogLine& line) {
      const long long frame = engine_ ? engine_->time().frameCount : 0;
      const double t = engine_ ? engine_->time().time : 0.0;
      trace_ << fmt::format("{} {:.4f} {} {}\n", frame, t, engine::logLevelName(line.level), line.text);
      trace_.flush();
    });
  }
  for (const std::string& w : options_.watches) {
    auto parsed = Watch::parse(w);
    if (!parsed) return false;
    watches_.push_back(std::move(*parsed));
  }
  if (!options_.inputFile.empty()) {
    input_ = ScriptedInput::load(options_.inputFile);
    if (!input_) return false;
  }

  if (!options_.screenshotFile.empty()) {
    window_ = engine::Window::open({.offscreen = true});
    if (!window_) return false;  // the reason is logged
  }

  // Each run starts from the class-wide state a fresh process has.
  engine::ClassWideState::resetAll();
  engine::EngineConfig config;
  config.seed = options_.seed;
  config.dataDir = options_.dataDir;
  engine_ = std::make_unique<engine::Engine>(config);
  if (setup_) setup_(*engine_, window_.get());
  // A runner on the folder of a running game stays out of it, as a second game does.
  if (auto* settings = engine_->system<engine::SettingsService>(); settings && settings->folderInUse()) {
    engine::Log::error("--data-dir {}: the game is already running there; not running", options_.dataDir);
    return false;
  }
  if (window_) engine_->input().setScreenSize(window_->width(), window_->height());
  if (!storeSettings()) return false;
  if (!engine_->scenes().loadNow(options_.scene)) return false;
  return true;
}

bool HeadlessRun::storeSettings() {
  if (options_.settings.empty()) return true;
  auto* service = engine_->system<engine::SettingsService>();
  if (!service) {
    engine::Log::error("--set: this run has no settings store");
    return false;
  }
  engine::SettingsStore& store = service->store();
  for (const auto& [key, value] : options_.settings) {
    std::int32_t whole = 0;
    float number = 0.0f;
    const char* end = value.data() + value.size();
    if (auto r = std::from_chars(value.data(), end, whole); r.ec == std::errc() && r.ptr == end)
      store.setInt(key, whole);
    else if (auto f = std::from_chars(value.data(), end, number); f.ec == std::errc() && f.ptr == end)
      store.setFloat(key, number);
    else
      store.setString(key, value);
  }
  return true;
}

void HeadlessRun::step() {
  // Scripted events are timed on the run's own clock, so a paused game can be unpaused.
  if (input_) input_->apply(engine_->input(), engine_->time().unscaledTime);
  takeScreenshotIfDue();
  engine_->frame(static_cast<float>(options_.dt));
  ++framesRun_;
  writeWatches();
}

void HeadlessRun::writeWatches() {
  if (watches_.empty()) return;
  const double now = engine_->time().unscaledTime;
  if (options_.watchEvery > 0.0) {
    if (now + 1e-9 < nextWatchAt_) return;
    nextWatchAt_ += options_.watchEvery;
  }
  for (const Watch& w : watches_) {
    out_ << fmt::format("{} {:.4f} {} = {}\n", engine_->time().frameCount, engine_->time().time, w.text,
                        w.read(engine_->world()));
  }
}

void HeadlessRun::takeScreenshotIfDue() {
  if (options_.screenshotFile.empty()) return;
  const long long last = options_.frameCount();
  const long long at = options_.screenshotFrame > 0 ? std::min(options_.screenshotFrame, last) : last;
  if (framesRun_ + 1 != at) return;
  if (auto* render = engine_->system<engine::RenderSystem>())
    render->requestCapture(options_.screenshotFile);
  else
    engine::Log::error("--screenshot: this run has no renderer to draw with");
}

int HeadlessRun::runAll() {
  if (!begin()) return 1;
  const long long frames = options_.frameCount();
  for (long long i = 0; i < frames && !engine_->quitRequested(); ++i) step();
  out_.flush();
  return 0;
}

}  // namespace app
