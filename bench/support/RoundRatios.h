#pragma once
// The figures of two sides timed round by round: each round's ratio of wall
// time and of CPU time (ours / peer). A round's two sides ran under the same
// load, so the median of the rounds' ratios is the figure; the ratio of the
// medians would pair runs of different moments.
#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// 0 for no values; the mean of the middle two for an even count.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

class RoundRatios {
 public:
  // One round's wall and CPU times of both sides, in any one unit.
  void add(double oursWall, double peerWall, double oursCpu, double peerCpu) {
    wall_.push_back(peerWall > 0 ? oursWall / peerWall : 0);
    cpu_.push_back(peerCpu > 0 ? oursCpu / peerCpu : 0);
    oursWall_.push_back(oursWall);
    peerWall_.push_back(peerWall);
    oursCpu_.push_back(oursCpu);
    peerCpu_.push_back(peerCpu);
  }
  int rounds() const { return int(wall_.size()); }
  double wallRatio() const { return Median(wall_); }
  double cpuRatio() const { return Median(cpu_); }
  // Each side's own medians, for the eye.
  double oursWall() const { return Median(oursWall_); }
  double peerWall() const { return Median(peerWall_); }
  double oursCpu() const { return Median(oursCpu_); }
  double peerCpu() const { return Median(peerCpu_); }
  // "wall ratio 1.12, CPU ratio 1.08 (medians of 7 rounds' ratios)"
  QByteArray text() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "wall ratio %.3f, CPU ratio %.3f (medians of %d rounds' ratios)", wallRatio(),
                  cpuRatio(), rounds());
    return buffer;
  }

 private:
  std::vector<double> wall_, cpu_, oursWall_, peerWall_, oursCpu_, peerCpu_;
};

}  // namespace bench
