#pragma once
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

/// The figures of a whole run, one frame at a time: wall-clock frame time and what the renderer
/// drew. Summary() gives the one line `--stats` prints at the end of a run.
class FrameStatistics {
public:
    /// One frame: `ms` of wall-clock time and the renderer's figures for it.
    void Add(double ms, const FrameStats& frame);
    int frames() const { return static_cast<int>(ms_.size()); }

    double meanMs() const;
    /// The frame time that `fraction` (0..1) of the frames do not exceed (nearest rank).
    double PercentileMs(double fraction) const;
    /// Frames per second over the run (1000 / mean frame time).
    double fps() const;
    double meanDrawCalls() const;
    int maxDrawCalls() const { return maxDrawCalls_; }
    double meanTriangles() const;
    long maxTriangles() const { return maxTriangles_; }

    /// "stats: 3000 frames, mean 21.3 ms, p95 30.1 ms, p99 35.0 ms, 47.0 fps, draw calls mean 95
    /// max 140, triangles mean 80k max 120k"; a run without frames says so.
    std::string Summary() const;

private:
    std::vector<double> ms_;
    double sumMs_ = 0;
    double sumDrawCalls_ = 0;
    double sumTriangles_ = 0;
    int maxDrawCalls_ = 0;
    long maxTriangles_ = 0;
};

}  // namespace eng
