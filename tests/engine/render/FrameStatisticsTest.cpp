// The run's figures behind --stats: nearest-rank percentiles, means and maxima, and the line.
#include <gtest/gtest.h>

#include "engine/render/FrameStatistics.h"

namespace {

TEST(FrameStatistics, PercentilesAreNearestRankOverTheFrameTimes) {
    eng::FrameStatistics stats;
    // 100 frames of 1..100 ms, added out of order; every tenth drew more.
    for (int i = 0; i < 100; ++i) {
        // 37 and 100 share no factor, so the remainder hits each of 0 to 99 once: the times run 1,
        // 38, 75, 12 and so on, unsorted.
        const int ms = (i * 37) % 100 + 1;
        stats.Add(ms, eng::FrameStats{ms % 10 == 0 ? 140 : 90, ms * 1000L + 200, 0, 1});
    }
    struct Case {
        double fraction, ms;
    };
    // The rank is the fraction times 100, rounded up: 0.951 gives 95.1 and so the 96th time.
    // Fraction 0 still yields the first.
    for (const Case c : {Case{0.95, 95}, Case{0.951, 96}, Case{0.99, 99}, Case{0.5, 50},
                         Case{1.0, 100}, Case{0.0, 1}}) {
        SCOPED_TRACE(c.fraction);
        EXPECT_DOUBLE_EQ(stats.PercentileMs(c.fraction), c.ms);
    }
    EXPECT_EQ(stats.frames(), 100);
    EXPECT_DOUBLE_EQ(stats.meanMs(), 50.5);
    EXPECT_NEAR(stats.fps(), 1000.0 / 50.5, 1e-9);
    // Ten frames at 140 and ninety at 90 make 9500 calls over 100 frames.
    EXPECT_DOUBLE_EQ(stats.meanDrawCalls(), 95);
    EXPECT_EQ(stats.maxDrawCalls(), 140);
    EXPECT_EQ(stats.maxTriangles(), 100200);
    EXPECT_EQ(stats.Summary(),
              "stats: 100 frames, mean 50.5 ms, p95 95.0 ms, p99 99.0 ms, 19.8 fps, draw calls "
              "mean 95 max 140, triangles mean 51k max 100k");
}

// With no frames there is nothing to divide by, so the figures come back as 0.
TEST(FrameStatistics, ARunWithoutFramesSaysSo) {
    const eng::FrameStatistics stats;
    EXPECT_EQ(stats.Summary(), "stats: 0 frames");
    EXPECT_EQ(stats.PercentileMs(0.95), 0);
    EXPECT_EQ(stats.fps(), 0);
}

}  // namespace
