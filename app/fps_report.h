// The frame-rate report of `--fps-report`: frame times of a timed run in the window (median, 99th percentile)
// and the share of one core used over it (user plus system time from getrusage): by the whole process, and by
// the game's own thread alone (without the GL driver's threads, which do the GPU's work on a machine without one).
#pragma once

#include <string>
#include <vector>

class FpsReport {
public:
  // Starts the clocks; frames are counted from here.
  FpsReport();
  // Marks the end of one frame (its time runs from the previous mark).
  void FrameEnded();
  // Seconds since the report started.
  double Elapsed() const;
  // The summary printed at the end, with the renderer's name and the frame size.
  std::string Summary(const std::string& renderer, int width, int height) const;

private:
  double startWall_;
  double startCpu_;
  double startThreadCpu_;
  double lastMark_;
  std::vector<double> frameSeconds_;
};
