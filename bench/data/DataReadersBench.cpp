// The game's XML and JSON readers against pugixml, tinyxml2 and nlohmann::json on the same
// generated texts. Each iteration reads the whole text and frees the tree. Besides the time,
// each benchmark reports its heap allocations per MB of input and its peak of live heap bytes
// per input byte (one extra, untimed read). A table of ratios follows the results.

#include "AllocationCounter.h"
#include "BenchInputs.h"
#include "data/JSON.h"
#include "data/XMLParser.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMB = 1024 * 1024;
constexpr int kMmapThreshold = 512 * 1024 * 1024;   // bytes: larger than any reader's block
constexpr int kTrimThreshold = 1024 * 1024 * 1024;  // bytes

// Reads the text once while counting, then times repeated reads.
template <typename Read>
void runReader(benchmark::State& state, const std::string& text, Read read) {
  bench::startCounting();
  read(text);
  const bench::AllocationStats stats = bench::countedSoFar();
  for (auto _ : state) read(text);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["allocs_per_MB"] =
      static_cast<double>(stats.allocations) * static_cast<double>(kMB) / static_cast<double>(text.size());
  state.counters["peak_B_per_B"] = static_cast<double>(stats.peakBytes) / static_cast<double>(text.size());
}

void xmlReader(benchmark::State& state, const std::string* text) {
  const data::XMLParser parser;
  runReader(state, *text, [&](const std::string& t) {
    data::XMLNode root = parser.Parse(t);
    benchmark::DoNotOptimize(root);
  });
}

void xmlPugixml(benchmark::State& state, const std::string* text) {
  runReader(state, *text, [](const std::string& t) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(t.data(), t.size());
    benchmark::DoNotOptimize(result);
  });
}

void xmlTinyxml2(benchmark::State& state, const std::string* text) {
  runReader(state, *text, [](const std::string& t) {
    tinyxml2::XMLDocument doc;
    benchmark::DoNotOptimize(doc.Parse(t.data(), t.size()));
  });
}

void jsonReader(benchmark::State& state, const std::string* text) {
  runReader(state, *text, [](const std::string& t) {
    data::JSONObject root = data::JSON::ParseJSON(t);
    benchmark::DoNotOptimize(root);
  });
}

void jsonNlohmann(benchmark::State& state, const std::string* text) {
  runReader(state, *text, [](const std::string& t) {
    nlohmann::json root = nlohmann::json::parse(t);
    benchmark::DoNotOptimize(root);
  });
}

// Console output as usual, plus the mean time of every run kept for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that saved output reads cleanly.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the median of the repetitions is taken, which a busy
    // machine disturbs least; otherwise the single run.
    for (const Run& run : runs) {
      const double seconds = run.GetAdjustedRealTime();  // every benchmark here reports in ms
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        seconds_[run.run_name.str()] = seconds;
        medians_.insert(run.run_name.str());
      } else if (run.run_type == Run::RT_Iteration && !medians_.contains(run.run_name.str())) {
        seconds_[run.run_name.str()] = seconds;
      }
    }
  }

  void printRatios() const {
    std::printf("\nRatios (same run; time ratio = reader time / peer time, lower is better)\n");
    for (const char* size : {"1MB", "10MB", "Nested"}) {
      ratio("BM_XmlReader", "BM_XmlPugixml", size);
      ratio("BM_XmlReader", "BM_XmlTinyxml2", size);
      ratio("BM_JsonReader", "BM_JsonNlohmann", size);
    }
  }

 private:
  void ratio(const std::string& ours, const std::string& peer, const std::string& size) const {
    const auto a = seconds_.find(ours + "/" + size);
    const auto b = seconds_.find(peer + "/" + size);
    if (a == seconds_.end() || b == seconds_.end()) return;
    std::printf("  %-22s vs %-26s time x%.2f  (throughput x%.2f)\n", (ours + "/" + size).c_str(),
                (peer + "/" + size).c_str(), a->second / b->second, b->second / a->second);
  }

  std::map<std::string, double> seconds_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  // One heap policy for every reader, whatever ran before it: freed memory stays with the
  // process instead of going back to the system. Otherwise each reader's timing depends on how
  // the previous one left malloc's thresholds (glibc moves them as large blocks are freed), and
  // the 10 MB runs measure page faults more than reading.
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  // pugixml allocates through its own hooks: count those too.
  pugi::set_memory_management_functions(bench::countedMalloc, bench::countedFree);

  const std::string sheet1 = bench::languageSheetXml(kMB);
  const std::string sheet10 = bench::languageSheetXml(10 * kMB);
  const std::string nested = bench::nestedXml(kMB);
  const std::string json1 = bench::languageSheetJson(kMB);
  const std::string json10 = bench::languageSheetJson(10 * kMB);
  const std::string jsonNested = bench::nestedJson(kMB);

  const std::pair<const char*, const std::string*> xmlInputs[] = {
      {"1MB", &sheet1}, {"10MB", &sheet10}, {"Nested", &nested}};
  const std::pair<const char*, const std::string*> jsonInputs[] = {
      {"1MB", &json1}, {"10MB", &json10}, {"Nested", &jsonNested}};
  for (const auto& [size, text] : xmlInputs) {
    benchmark::RegisterBenchmark((std::string("BM_XmlReader/") + size).c_str(), xmlReader, text)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_XmlPugixml/") + size).c_str(), xmlPugixml, text)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_XmlTinyxml2/") + size).c_str(), xmlTinyxml2, text)
        ->Unit(benchmark::kMillisecond);
  }
  for (const auto& [size, text] : jsonInputs) {
    benchmark::RegisterBenchmark((std::string("BM_JsonReader/") + size).c_str(), jsonReader, text)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_JsonNlohmann/") + size).c_str(), jsonNlohmann, text)
        ->Unit(benchmark::kMillisecond);
  }

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
