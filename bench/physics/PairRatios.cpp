// The physics benchmarks' main: runs them as usual, then prints, for every benchmark that has
// a bare-Bullet peer (the same name with "BareBullet" added, the same arguments), the ratio of
// their CPU times per iteration (the median over repetitions, when repeated: the machine is
// shared): the engine layer's cost over Bullet's own.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPeerSuffix = "BareBullet";

// Keeps each benchmark's CPU time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      Sum& s = sums_[{r.run_name.function_name, r.run_name.args}];
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        s.reportedMedian = r.GetAdjustedCPUTime();
      if (r.run_type != Run::RT_Iteration) continue;
      s.total += r.GetAdjustedCPUTime();
      ++s.count;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    for (const auto& [key, sum] : sums_) {
      const auto peer = sums_.find({key.first + kPeerSuffix, key.second});
      if (peer == sums_.end() || peer->second.time() <= 0.0 || sum.time() <= 0.0) continue;
      const std::string args = key.second.empty() ? "" : "/" + key.second;
      std::printf("%s%s / %s%s%s (CPU time): %.2f\n", key.first.c_str(), args.c_str(), key.first.c_str(),
                  kPeerSuffix, args.c_str(), sum.time() / peer->second.time());
    }
  }

 private:
  struct Sum {
    double total = 0.0;
    int count = 0;
    double reportedMedian = 0.0;  // of repetitions
    double time() const { return reportedMedian > 0.0 ? reportedMedian : count == 0 ? 0.0 : total / count; }
  };
  std::map<std::pair<std::string, std::string>, Sum> sums_;  // by name and arguments
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.printRatios();
  return 0;
}
