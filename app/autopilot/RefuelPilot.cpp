/*
 * Steers the route line to fuel stations and presses the refuel panels' own buttons. An Update
 * settles one thing at a time, in order: a finished advert's reward, an open panel, a detour under
 * way, and only then whether to start a new one. station_ marks a detour and routeTarget_ holds
 * the target it displaced, so that LeaveStation can put the line back. AdvertEnded arrives as an
 * event and only sets flags, which a later Update acts on.
 */
#include "app/autopilot/RefuelPilot.h"

#include <limits>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/core/CashManager.h"
#include "game/level/PathRenderer.h"
#include "game/road/AdvertNotice.h"
#include "game/road/FuelManager.h"

namespace app {

namespace {

// Distance on the ground plan: height is dropped, so a ramp or raised marker adds nothing.
float FlatDistance(eng::Vec3 a, eng::Vec3 b) {
    return glm::length(eng::Vec2(a.x - b.x, a.z - b.z));
}

// A missing panel counts as closed. Only the object's own switch is read, not its parents'.
bool Shown(const eng::Ref<eng::GameObject>& go) {
    const eng::GameObject* g = go.Get();
    return g && g->activeSelf();
}

}  // namespace

// Picks the shortest straight-line trip from bus to pull-in to target, not the station nearest the
// bus: 100 + 300 m beats 50 + 380 m. Null when no station has a Fuel Point; target must not be
// null.
eng::Transform* RefuelPilot::ChooseStation(eng::Transform* target) const {
    const FuelManager* fuel = FuelManager::ins;
    eng::Scene* scene = gameObject()->scene();
    eng::GameObject* stations = scene ? scene->Find("Fuel Stations") : nullptr;
    if (!fuel || !fuel->busRB || !stations) return nullptr;
    const eng::Vec3 bus = fuel->busRB->transform()->position();
    eng::Transform* best = nullptr;
    float bestDetour = std::numeric_limits<float>::max();
    for (int i = 0; i < stations->transform()->childCount(); ++i) {
        eng::Transform* point = stations->transform()->GetChild(i)->Find("Fuel Point");
        if (!point) continue;
        const float detour = FlatDistance(bus, point->position()) +
                             FlatDistance(point->position(), target->position());
        if (detour < bestDetour) {
            bestDetour = detour;
            best = point;
        }
    }
    return best;
}

// Projects the stations' Fuel Points onto the legs of the line and returns the first that fits, in
// child order rather than by distance.
eng::Transform* RefuelPilot::StationOnTheWay() const {
    eng::Scene* scene = gameObject()->scene();
    eng::GameObject* stations = scene ? scene->Find("Fuel Stations") : nullptr;
    const std::vector<eng::Vec3>& line = route->linePoints();
    if (!stations || line.size() < 2) return nullptr;
    for (int i = 0; i < stations->transform()->childCount(); ++i) {
        float ahead = 0;  // metres along the line to the start of the leg
        eng::Transform* station = stations->transform()->GetChild(i);
        eng::Transform* point = station->Find("Fuel Point");
        if (!point) continue;
        const eng::Vec3 p = point->position();
        for (size_t k = 0; k + 1 < line.size(); ++k) {
            const eng::Vec2 a(line[k].x, line[k].z), b(line[k + 1].x, line[k + 1].z);
            const eng::Vec2 d = b - a;
            const float length = glm::length(d);
            if (length < 1) continue;
            // Checked at the leg's start, so a leg once begun is searched whole: with lookAhead
            // 400, a leg starting at 390 m and 100 m long can still offer a pull-in at 480 m.
            if (ahead > lookAhead) break;
            ahead += length;
            const eng::Vec2 dir = d / length;
            const float along = glm::dot(eng::Vec2(p.x, p.z) - a, dir);
            // Far enough along the first leg that the bus can still pull in.
            const float minAlong = k == 0 ? 25.0f : 0.0f;
            if (along < minAlong || along > length) continue;
            const eng::Vec2 across = eng::Vec2(p.x, p.z) - (a + dir * along);
            // 0.9 is the cosine of about 26 degrees: a level station facing further than that from
            // the leg's heading, such as one serving the opposite direction, is passed over.
            const eng::Vec3 f = station->forward();
            if (glm::length(across) < passingDistance && glm::dot(dir, eng::Vec2(f.x, f.z)) > 0.9f)
                return point;
        }
    }
    return nullptr;
}

void RefuelPilot::OnEnable() {
    Adverts::RewardedAdEnded.Subscribe(this, &RefuelPilot::AdvertEnded);
}

void RefuelPilot::OnDisable() {
    Adverts::RewardedAdEnded.Unsubscribe(this, &RefuelPilot::AdvertEnded);
}

std::string RefuelPilot::StationName(bool empty) const {
    return empty || !station_ ? std::string() : station_->parent()->gameObject()->name();
}

// Tries one way of paying, then reads the panel again: success is the panel having closed, not the
// click. While adverts are available a short balance goes to WatchAdvert, so Pay credits cash only
// when there are none.
bool RefuelPilot::Refuel(bool empty) {
    const FuelManager* fuel = FuelManager::ins;
    const bool canPay = CashManager::Balance() >= fuel->fuelRefillCash;
    if (canPay || !Adverts::Current())
        Pay(empty);
    else
        WatchAdvert(empty);
    return !Shown(empty ? fuel->fuelFinishedCanvas : fuel->fuelRefilCanvas);
}

void RefuelPilot::Pay(bool empty) {
    FuelManager* fuel = FuelManager::ins;
    eng::Button* button = empty ? fuel->refilFuelButton.Get() : fuel->refilFuelStationButton.Get();
    if (!button) return;
    const int32_t lacking = fuel->fuelRefillCash - CashManager::Balance();
    if (lacking > 0 && CashManager::ins) {
        CashManager::ins->AddCash(lacking);
        if (onTopUp) onTopUp(lacking);
    }
    button->onClick.Invoke();
    if (Shown(empty ? fuel->fuelFinishedCanvas : fuel->fuelRefilCanvas)) return;  // too little cash
    if (onRefuelled) onRefuelled(StationName(empty), fuel->fuelRefillCash);
}

void RefuelPilot::WatchAdvert(bool empty) {
    const double now = eng::Time::unscaledTime();
    if (advertOpen_ || now < retryAt_) return;  // watching it, or waiting to ask again
    FuelManager* fuel = FuelManager::ins;
    eng::GameObject* found = gameObject()->scene()->Find(
        empty ? "Fuel Finished Advert Button" : "Fuel Station Advert Button", true);
    auto* button = found ? found->GetComponent<eng::Button>() : nullptr;
    if (!button) return;
    rewarded_ = false;
    // Set before the click, as AdvertEnded ignores an end that arrives while this is false, even
    // one raised within the click.
    advertOpen_ = true;
    watchedOnEmpty_ = empty;
    button->onClick.Invoke();
    const AdvertNotice* notice =
        empty ? fuel->emptyAdvertNotice.Get() : fuel->stationAdvertNotice.Get();
    if (notice && notice->Shown()) {
        // No advert has loaded yet (or one just closed and the next is loading): ask again soon.
        advertOpen_ = false;
        retryAt_ = now + kAdvertRetrySeconds;
    }
}

void RefuelPilot::AdvertEnded(RewardedAdEnd end) {
    if (!advertOpen_) return;
    advertOpen_ = false;
    rewarded_ = end == RewardedAdEnd::Rewarded;
    if (!rewarded_) retryAt_ = eng::Time::unscaledTime() + kAdvertRetrySeconds;
}

void RefuelPilot::LeaveStation() {
    // Back to where the route was going.
    PathRenderer* line = route.Get();
    // Turn the line back only if it still leads to the station; if the route has moved on by
    // itself, its newer target stands.
    if (line && station_ && line->target.Get() == station_.Get() && routeTarget_)
        line->Retarget(routeTarget_.Get());
    station_ = nullptr;
    routeTarget_ = nullptr;
}

void RefuelPilot::Update() {
    FuelManager* fuel = FuelManager::ins;
    PathRenderer* line = route.Get();
    if (!fuel || !line) return;
    if (rewarded_) {
        // The advert's reward closed the panel it was watched on.
        rewarded_ = false;
        // Called before LeaveStation, which clears the station_ that the name is read from.
        if (onWatchedAdvert) onWatchedAdvert(StationName(watchedOnEmpty_));
        if (!watchedOnEmpty_) LeaveStation();
        return;
    }
    const bool empty = Shown(fuel->fuelFinishedCanvas);
    if (empty || Shown(fuel->fuelRefilCanvas)) {
        if (!Refuel(empty)) return;  // still on the panel (an advert plays)
        // After a refill on the empty-tank panel the detour stays set; a later Update drops it
        // once the gauge reads above 90.
        if (!empty) LeaveStation();
        return;
    }
    eng::Transform* target = line->target.Get();
    if (station_) {
        // The route moved the line on itself (or the station is gone): forget the detour.
        if (target != station_.Get()) {
            station_ = nullptr;
        } else if (fuel->_fuelAmount > 90) {
            // Refilled on the way (the tank ran dry first): the station would not open its panel.
            if (routeTarget_) line->Retarget(routeTarget_.Get());
            station_ = nullptr;
        }
        return;
    }
    const eng::Rigidbody* bus = fuel->busRB.Get();
    if (!target || !bus || bus->isKinematic() || fuel->_fuelAmount > passingFuel) return;
    eng::Transform* point = StationOnTheWay();
    // Strictly below, so with lowFuel at 0 a tank that reads exactly 0 starts no detour off the
    // way.
    if (!point && fuel->_fuelAmount < lowFuel) point = ChooseStation(target);
    if (point) {
        routeTarget_ = target;
        station_ = point;
        line->Retarget(point);
    }
}

// The pilot sits on the route line's own object. Its Update does nothing while route is null, so
// setting route after AddComponent is early enough.
RefuelPilot* AttachRefuelPilot(eng::Scene& scene) {
    auto* line = FindRouteLine(scene);
    if (!line) return nullptr;
    auto* pilot = line->gameObject()->AddComponent<RefuelPilot>();
    pilot->route = line;
    return pilot;
}

}  // namespace app
