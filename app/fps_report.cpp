/*
 * Turns a run of frames into a text report. Construction takes starting readings of wall time,
 * process CPU time and thread CPU time, each FrameEnded stores the time since the previous mark,
 * and Summary subtracts the starting readings from fresh ones. Construct and summarise on the same
 * thread, because the thread reading covers only the caller.
 */
#include "fps_report.h"

#include <sys/resource.h>

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

namespace {

double WallSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double CpuSeconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The value below which the given share of the sorted values lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0.0;
  // Adding 0.5 before truncation rounds to the nearest index: for 4 values the median gives 0.5 *
  // 3 + 0.5 = 2, the upper middle one.
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

}  // namespace

// lastMark_ copies startWall_, so startWall_ must stay declared before it.
FpsReport::FpsReport()
    : startWall_(WallSeconds()), startCpu_(CpuSeconds()), startThreadCpu_(CpuSeconds(RUSAGE_THREAD)),
      lastMark_(startWall_) {
  // Room for 65536 frames, so storing a time doesn't reallocate mid-run until then.
  frameSeconds_.reserve(1 << 16);
}

void FpsReport::FrameEnded() {
  const double now = WallSeconds();
  frameSeconds_.push_back(now - lastMark_);
  lastMark_ = now;
}

double FpsReport::Elapsed() const { return WallSeconds() - startWall_; }

std::string FpsReport::Summary(const std::string& renderer, int width, int height) const {
  std::vector<double> sorted = frameSeconds_;
  std::sort(sorted.begin(), sorted.end());
  const double wall = Elapsed();
  // Sums all threads, so 3 CPU seconds over 2 wall seconds print as 150 %.
  const double cpu = CpuSeconds() - startCpu_;
  const double threadCpu = CpuSeconds(RUSAGE_THREAD) - startThreadCpu_;
  const double fps = wall > 0.0 ? static_cast<double>(frameSeconds_.size()) / wall : 0.0;
  return fmt::format(
      "FPS report: {} frames in {:.1f} s at {}x{} ({} renderer): {:.1f} frames per second\n"
      "  frame time: median {:.2f} ms, 99th percentile {:.2f} ms\n"
      "  CPU: {:.0f} % of one core (the game's thread {:.0f} %, the renderer's driver threads the rest)\n",
      frameSeconds_.size(), wall, width, height, renderer.empty() ? "no" : renderer, fps,
      Percentile(sorted, 0.5) * 1000.0, Percentile(sorted, 0.99) * 1000.0, wall > 0.0 ? cpu / wall * 100.0 : 0.0,
      wall > 0.0 ? threadCpu / wall * 100.0 : 0.0);
}
