// The ratio table: a console reporter that also keeps every run's time and counters by name.
#include "peer_ratio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

struct Result {
  double realTime = 0;
  double allocations = -1;  // -1: the run has no "allocs" counter
  bool median = false;      // from the median of repetitions, which single repetitions no longer replace
};

class CollectingReporter : public benchmark::ConsoleReporter {
public:
  // Google Benchmark calls this after each batch of runs; the entries are stored here and read
  // only after the benchmarks have finished.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Of the aggregates only the median passes; mean, stddev and the like would otherwise
      // overwrite the entry.
      if (run.run_type != Run::RT_Iteration && !median) continue;
      // run_name carries no aggregate suffix, so a median lands on the same key as its repetitions
      // and replaces them.
      Result& result = results[run.run_name.str()];
      if (result.median && !median) continue;
      // Time per iteration in the run's own time unit, so a goal's two benchmarks must use the
      // same unit for their ratio to mean anything.
      result.realTime = run.GetAdjustedRealTime();
      result.median = median;
      auto it = run.counters.find("allocs");
      if (it != run.counters.end()) result.allocations = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::map<std::string, Result> results;
};

}  // namespace

int RunWithPeerRatios(int argc, char** argv, const std::vector<PeerGoal>& goals) {
  benchmark::Initialize(&argc, argv);
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-44s %-44s %8s %8s %s\n", "ours", "peer", "ratio", "goal", "");
  for (const PeerGoal& goal : goals) {
    auto ours = reporter.results.find(goal.ours);
    auto peer = reporter.results.find(goal.peer);
    // A peer time of zero is skipped too, since it is the divisor below.
    if (ours == reporter.results.end() || peer == reporter.results.end() || peer->second.realTime <= 0) continue;
    const double ratio = ours->second.realTime / peer->second.realTime;
    std::string verdict;
    char goalText[32] = "-";
    if (goal.mostRatio > 0) {
      std::snprintf(goalText, sizeof goalText, "<=%.2f", goal.mostRatio);
      // Compares the unrounded ratio: 1.204 against a goal of 1.2 is MISSED.
      verdict = ratio <= goal.mostRatio ? "met" : "MISSED";
    }
    if (goal.noAllocations) {
      const double allocations = ours->second.allocations;
      char text[64];
      // The separator appears only after a ratio verdict, as in "met; allocs/iter 0 (goal 0) met".
      std::snprintf(text, sizeof text, "%sallocs/iter %.3g (goal 0) %s", verdict.empty() ? "" : "; ", allocations,
                    allocations == 0 ? "met" : "MISSED");
      verdict += text;
    }
    std::printf("%-44s %-44s %8.3f %8s %s\n", goal.ours.c_str(), goal.peer.c_str(), ratio, goalText, verdict.c_str());
  }
  return 0;
}
