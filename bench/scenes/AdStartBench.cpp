// Start-up with the ad settings server in each of its states: the game must reach a main menu
// that takes input in the same time whatever the server does, because the settings downloads
// run beside the frames.
//
// BM_StartToMainMenuWithServer/<state>: wall time from engine creation to the playable main
// menu at a fixed 1/60 s frame; counter longest_frame_ms is the slowest frame of the way.
// Untimed afterwards: fetch_seconds until the start-up chain ends (the timeouts run out) and
// longest_frame_during_fetch_ms, the slowest frame meanwhile.
// States: offline (no server configured), healthy, slow (one byte a second), hung (accepts and
// never answers), absent (configured, nothing listening).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "ads/AdLayer.h"
#include "app/settings-server/SettingsServer.h"
#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace {

enum class ServerState { Offline, Healthy, Slow, Hung, Absent };

bool playReady(engine::Engine& e) {
  if (e.scenes().currentName() != "MainMenu") return false;
  engine::Object* play = e.world().find("Play");
  auto* button = play ? play->getComponent<engine::Button>() : nullptr;
  return button && button->isInteractable();
}

void BM_StartToMainMenuWithServer(benchmark::State& state, ServerState server) {
  engine::Log::setEchoToStderr(false);
  const std::filesystem::path documents = std::filesystem::path(GAME_SOURCE_DIR) / "assets/AdSettings";
  std::unique_ptr<settings_server::SettingsServer> running;
  std::string address;
  if (server == ServerState::Healthy || server == ServerState::Slow || server == ServerState::Hung) {
    const settings_server::Fault fault = server == ServerState::Slow   ? settings_server::Fault::Slow
                                         : server == ServerState::Hung ? settings_server::Fault::Hung
                                                                       : settings_server::Fault::None;
    running = std::make_unique<settings_server::SettingsServer>(documents, fault);
    if (running->start() == 0) {
      state.SkipWithError("no loopback port");
      return;
    }
    address = running->address();
  } else if (server == ServerState::Absent) {
    settings_server::SettingsServer probe(documents);
    address = "http://127.0.0.1:" + std::to_string(probe.start());  // a port just freed
  }
  double longest = 0.0;
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    engine::Engine e({.seed = 3});
    app::setUpGame(e, {.headless = true});
    if (auto* ads = ads::AdLayer::of(e)) ads->packed().SETTINGS_SERVER = address;
    e.scenes().loadNow(e.scenes().entries().front().name);
    int frames = 0;
    while (!playReady(e) && frames < 600) {
      const auto begin = Clock::now();
      e.frame(1.0f / 60.0f);
      longest = std::max(longest, std::chrono::duration<double>(Clock::now() - begin).count());
      ++frames;
    }
  }
  state.counters["longest_frame_ms"] = longest * 1000.0;

  // Once more, untimed: frames on the real clock until the start-up chain has ended (the
  // fetches run out their timeouts), recording the slowest frame while they run.
  {
    using Clock = std::chrono::steady_clock;
    engine::Engine e({.seed = 3});
    app::setUpGame(e, {.headless = true});
    ads::AdLayer* ads = ads::AdLayer::of(e);
    if (ads != nullptr) ads->packed().SETTINGS_SERVER = address;
    e.scenes().loadNow(e.scenes().entries().front().name);
    const auto begin = Clock::now();
    auto last = begin;
    double slowest = 0.0;
    while (ads != nullptr && !ads->initialized() && Clock::now() - begin < std::chrono::seconds(40)) {
      const auto now = Clock::now();
      e.frame(static_cast<float>(std::chrono::duration<double>(now - last).count()));
      last = now;
      slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - now).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.counters["fetch_seconds"] = std::chrono::duration<double>(Clock::now() - begin).count();
    state.counters["longest_frame_during_fetch_ms"] = slowest * 1000.0;
  }
  // Shows the fetches really went out (0 offline and absent).
  state.counters["server_requests"] = running ? running->requests() : 0;
}

BENCHMARK_CAPTURE(BM_StartToMainMenuWithServer, offline, ServerState::Offline)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartToMainMenuWithServer, healthy, ServerState::Healthy)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartToMainMenuWithServer, slow, ServerState::Slow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartToMainMenuWithServer, hung, ServerState::Hung)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartToMainMenuWithServer, absent, ServerState::Absent)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
