/*
 * Collects frame times and draw figures and condenses them into means, maxima, percentiles and a
 * one-line report. Add keeps running sums, so a mean costs one division, but it also stores each
 * time because a percentile needs the whole distribution. With no frames the means, percentiles
 * and frame rate come out as 0.
 */
#include "engine/render/FrameStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
// Triangles in thousands: "80k", with a decimal below ten thousand so small scenes still read.
std::string Thousands(double n) {
    char text[32];
    const double k = n / 1000.0;
    // 2,500 triangles read "2.5k" and 80,000 read "80k".
    std::snprintf(text, sizeof text, k < 10 ? "%.1fk" : "%.0fk", k);
    return text;
}
}  // namespace

void FrameStatistics::Add(double ms, const FrameStats& frame) {
    ms_.push_back(ms);
    sumMs_ += ms;
    sumDrawCalls_ += frame.drawCalls;
    sumTriangles_ += static_cast<double>(frame.triangles);
    maxDrawCalls_ = std::max(maxDrawCalls_, frame.drawCalls);
    maxTriangles_ = std::max(maxTriangles_, frame.triangles);
}

double FrameStatistics::meanMs() const {
    return ms_.empty() ? 0 : sumMs_ / static_cast<double>(ms_.size());
}

double FrameStatistics::PercentileMs(double fraction) const {
    if (ms_.empty()) return 0;
    // Selecting an element reorders the vector, so it works on a copy and ms_ stays in frame
    // order.
    std::vector<double> sorted = ms_;
    const double n = static_cast<double>(sorted.size());
    // Nearest rank: the smallest frame time with at least `fraction` of the frames at or below.
    const auto rank = static_cast<size_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * n));
    // Ranks count from 1: 0.95 of 30 frames is 28.5, rounded up to rank 29, index 28. A fraction
    // of 0 gives rank 0, which is raised to 1 and yields the shortest time.
    const size_t at = std::clamp<size_t>(rank, 1, sorted.size()) - 1;
    // Puts at this index the value a full sort would put there, without the cost of ordering the
    // rest.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at),
                     sorted.end());
    return sorted[at];
}

double FrameStatistics::fps() const {
    const double mean = meanMs();
    return mean > 0 ? 1000.0 / mean : 0;
}

double FrameStatistics::meanDrawCalls() const {
    return ms_.empty() ? 0 : sumDrawCalls_ / static_cast<double>(ms_.size());
}

double FrameStatistics::meanTriangles() const {
    return ms_.empty() ? 0 : sumTriangles_ / static_cast<double>(ms_.size());
}

std::string FrameStatistics::Summary() const {
    if (ms_.empty()) return "stats: 0 frames";
    char text[256];
    std::snprintf(text, sizeof text,
                  "stats: %d frames, mean %.1f ms, p95 %.1f ms, p99 %.1f ms, %.1f fps, draw calls "
                  "mean %.0f max %d, triangles mean %s max %s",
                  frames(), meanMs(), PercentileMs(0.95), PercentileMs(0.99), fps(),
                  meanDrawCalls(), maxDrawCalls_, Thousands(meanTriangles()).c_str(),
                  Thousands(static_cast<double>(maxTriangles_)).c_str());
    return text;
}

}  // namespace eng
