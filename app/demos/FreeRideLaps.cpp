#include "app/demos/FreeRideLaps.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/RefuelPilot.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/city/CityMap.h"
#include "game/level/GameManager.h"
#include "game/level/PathRenderer.h"

namespace app {

namespace {

int g_exitCode = 0;
constexpr float kStuckSeconds = 600;
constexpr int kWaypointsPerLap = 8;

long ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

/// One stop per slice of bearing round the map centre, the one nearest a third of the way out:
/// far enough to cross the city, clear of the edge roads and the village.
std::vector<eng::Vec3> LapWaypoints(const CityMap& map) {
    const float wanted = map.size.x * 0.3f;
    std::vector<eng::Vec3> best(kWaypointsPerLap);
    std::vector<float> gap(kWaypointsPerLap, INFINITY);
    for (const CityMap::Place& stop : map.stops) {
        const float turn =
            (std::atan2(stop.position.z, stop.position.x) + float(M_PI)) / (2 * float(M_PI));
        const int slice = std::min(kWaypointsPerLap - 1, int(turn * kWaypointsPerLap));
        const float g = std::abs(std::hypot(stop.position.x, stop.position.z) - wanted);
        if (g < gap[slice]) {
            gap[slice] = g;
            best[slice] = stop.position;
        }
    }
    std::vector<eng::Vec3> out;
    for (int i = 0; i < kWaypointsPerLap; ++i)
        if (std::isfinite(gap[i])) out.push_back(best[i]);
    return out;
}

// Times are on the device clock (unscaled): a full-screen advert holds game time still, and the
// soak is a run of so many seconds of play on the device.
class FreeRideLaps : public eng::Behaviour {
public:
    void Start() override { StartRoutine(Run()); }
    /// The last word of a run, whatever its length: how far it got and the memory at the end.
    void OnApplicationQuit() override {
        std::printf("free ride: ended at %.0f s, %d waypoints, rss %ld MB\n",
                    eng::Time::unscaledTime(), reached_, ResidentMegabytes());
        std::fflush(stdout);
    }

private:
    eng::Routine Run() {
        co_await eng::NextFrame{};
        co_await eng::NextFrame{};
        GameManager* gm = GameManager::ins;
        if (!gm || !gm->pathRenderer) {
            End("no free ride bus or route line");
            co_return;
        }
        // Free ride hides the route line; the soak drives along it all the same.
        gm->pathRenderer->SetActive(true);
        eng::Scene& scene = *gm->gameObject()->scene();
        waypoints_ = LapWaypoints(CityMap::First());
        // The same driver as in the career levels, giving way to the traffic and pedestrians.
        pilot_ = AttachAutopilot(scene);
        if (!pilot_ || waypoints_.empty()) {
            End("no free ride bus, route line or waypoints");
            co_return;
        }
        PathRenderer* line = pilot_->route.Get();
        // Two waypoint objects taken in turn: the autopilot goes on when the target changes.
        for (auto& t : targets_) t = scene.CreateObject("Lap Waypoint");
        pilot_->onReachedTarget = [this, line](Autopilot&) { Next(*line, true); };
        // Free ride burns fuel too: on an empty tank the refuel driver pays on its panel.
        AttachRefuelPilot(scene);
        // Hidden when free ride began, the line stopped its redraw; start it again.
        line->StartPathRedraw();
        Next(*line, false);
        float lastMemoryLine = 0;
        for (;;) {
            co_await eng::NextFrame{};
            const float now = eng::Time::unscaledTime();
            if (now - lastMemoryLine >= 600) {
                lastMemoryLine = now;
                std::printf("free ride: %.0f s, %d waypoints, rss %ld MB\n", now, reached_,
                            ResidentMegabytes());
                std::fflush(stdout);
            }
            if (now - lastProgress_ > kStuckSeconds) {
                End("no waypoint reached for " + std::to_string(int(kStuckSeconds)) + " s");
                co_return;
            }
        }
    }

    void Next(PathRenderer& line, bool reached) {
        if (reached) {
            ++reached_;
            std::printf("free ride: waypoint %zu (lap %d) reached at %.0f s, rss %ld MB\n",
                        next_ % waypoints_.size(), int(next_ / waypoints_.size()) + 1,
                        eng::Time::unscaledTime(), ResidentMegabytes());
            std::fflush(stdout);
            ++next_;
        }
        lastProgress_ = eng::Time::unscaledTime();
        eng::GameObject* target = targets_[next_ % 2];
        target->transform()->SetPosition(waypoints_[next_ % waypoints_.size()]);
        line.Retarget(target->transform());
    }

    void End(const std::string& why) {
        std::printf("free ride: stopped: %s\n", why.c_str());
        std::fflush(stdout);
        g_exitCode = 3;
        eng::Engine::Current().application().Quit();
    }

    std::vector<eng::Vec3> waypoints_;
    eng::GameObject* targets_[2] = {nullptr, nullptr};
    Autopilot* pilot_ = nullptr;
    size_t next_ = 0;
    int reached_ = 0;
    float lastProgress_ = 0;
};

}  // namespace

void StartFreeRideLaps(eng::Engine& engine) {
    engine.scenes().persistentScene().CreateObject("Free Ride Laps")->AddComponent<FreeRideLaps>();
}

int FreeRideLapsExitCode() {
    return g_exitCode;
}

}  // namespace app
