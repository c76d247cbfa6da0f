// A benchmark main that sets each run beside its peer: after the usual console output it prints, per goal, the
// ratio of our run's real time per iteration to the peer's (the medians, when run with repetitions), the goal
// beside it, and whether it holds; where a goal asks for it, also our run's allocations per iteration (its
// "allocs" counter).
#pragma once

#include <string>
#include <vector>

struct PeerGoal {
  std::string ours;  // benchmark names as Google Benchmark reports them
  std::string peer;
  double mostRatio = 0;  // 0: the ratio is shown without a goal
  bool noAllocations = false;
};

// Runs the registered benchmarks (command-line flags as usual) and prints the goals' table; goals whose runs were
// filtered out are skipped. Returns 0.
int RunWithPeerRatios(int argc, char** argv, const std::vector<PeerGoal>& goals);
