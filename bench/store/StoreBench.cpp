// The settings store against a plain hash map, and the cost of a durable write.
//
// BM_StoreGetInt and BM_MapGetInt read the same keys in the same run, so their ratio is the
// store's overhead on a cached read. BM_StoreSetInt reports the median of single writes
// (counter "median_us"), as the per-write figure matters more than the mean.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A store folder under the temporary folder, removed when the benchmark ends.
struct BenchFolder {
  fs::path path;
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "game-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Keys shaped like the game's own ("Product3", "TotalCoins", ...), 64 of them.
std::vector<std::string> makeKeys() {
  std::vector<std::string> keys = {"TotalCoins",     "TotalDiamonds", "SelectedVehicleNum",
                                   "SelectedEnvNum", "SoundOn",       "BestDistance"};
  for (int i = 0; keys.size() < 64; ++i) keys.push_back("Product" + std::to_string(i));
  return keys;
}

void BM_StoreGetInt(benchmark::State& state) {
  BenchFolder folder;
  engine::SettingsStore store(folder.path);
  const auto keys = makeKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.getInt(keys[i]));
    i = (i + 1) & 63;
  }
}
BENCHMARK(BM_StoreGetInt);

void BM_MapGetInt(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  const auto keys = makeKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto it = map.find(keys[i]);
    benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
    i = (i + 1) & 63;
  }
}
BENCHMARK(BM_MapGetInt);

// Times one durable change per iteration: `change` makes it and says whether it was saved.
template <typename Change>
void writeBench(benchmark::State& state, engine::StoreSync sync, Change change) {
  BenchFolder folder;
  engine::SettingsStore store(folder.path, sync);
  if (!store.isDurable()) {
    state.SkipWithError("the store could not open its file");
    return;
  }
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool saved = change(store);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(saved);
    if (micros.size() < micros.capacity()) {
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  if (!micros.empty()) {
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
  }
}

void setIntBench(benchmark::State& state, engine::StoreSync sync) {
  int value = 0;
  writeBench(state, sync, [&value](engine::SettingsStore& s) { return s.setInt("TotalCoins", ++value); });
}

void BM_StoreSetInt(benchmark::State& state) { setIntBench(state, engine::StoreSync::Normal); }
BENCHMARK(BM_StoreSetInt);

// The wallet's way of paying in: the file adds in one statement and hands back the balance.
void BM_StoreAddInt(benchmark::State& state) {
  writeBench(state, engine::StoreSync::Normal,
             [](engine::SettingsStore& s) { return s.addInt("TotalCoins", 1).saved; });
}
BENCHMARK(BM_StoreAddInt);

// For comparison only: a device flush on every write, which the game does not use.
void BM_StoreSetIntFullSync(benchmark::State& state) { setIntBench(state, engine::StoreSync::Full); }
BENCHMARK(BM_StoreSetIntFullSync);

}  // namespace

BENCHMARK_MAIN();
