#include "app/autopilot/LightPilot.h"

#include <cmath>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/road/MyTrafficLights.h"
#include "packages/vehicle/VehicleController.h"

namespace app {

MyTrafficLights* LightPilot::LightAhead(float& toLine) const {
    Autopilot* ap = pilot.Get();
    eng::Scene* scene = gameObject()->scene();
    eng::GameObject* all = scene ? scene->Find("Traffic Lights") : nullptr;
    if (!ap || !ap->vehicle || !all) return nullptr;
    const eng::Transform* bus = ap->vehicle->transform();
    for (int i = 0; i < all->transform()->childCount(); ++i) {
        eng::Transform* t = all->transform()->GetChild(i);
        auto* light = t->gameObject()->GetComponent<MyTrafficLights>();
        const auto* box = t->gameObject()->GetComponent<eng::BoxCollider>();
        if (!light || !box) continue;
        // In the light's frame the stop line is z = 0 and the approach lies at negative z.
        const eng::Vec3 p = t->InverseTransformPoint(bus->position());
        if (glm::dot(bus->forward(), t->forward()) < 0.7f) continue;
        if (std::fabs(p.x) > box->size().x / 2 + 0.5f) continue;
        // A nose a little over the line still leaves the bus on the approach: it stops there
        // rather than drive out on red.
        const float nose = p.z + ap->halfLength;
        if (nose > ap->halfLength || nose < -lookAhead) continue;
        toLine = -nose;
        return light;
    }
    return nullptr;
}

bool LightPilot::GreenRunsOut(const MyTrafficLights& light, float toLine, float v) const {
    const float left = light._redGreenDelay - (eng::Time::time() - light.changedAt());
    // Metres to go until the bus's rear is over the stop line, at its speed and pulling away.
    const float metres = std::max(0.0f, toLine) + 2 * pilot->halfLength + 1;
    const float seconds = (-v + std::sqrt(v * v + 2 * pullAway * metres)) / pullAway;
    return seconds > left;
}

float LightPilot::StopDistance() {
    float toLine = 0;
    MyTrafficLights* light = LightAhead(toLine);
    const float v = std::max(0.0f, pilot->vehicle->speedKmh() / 3.6f);
    if (!light ||
        (light->_trafficLight == TrafficLight::Green && !GreenRunsOut(*light, toLine, v))) {
        goingThrough_ = nullptr;
        return -1;
    }
    if (goingThrough_.Get() == light) return -1;
    // Too close to stop without a hard stamp on the brake: it goes through.
    if (toLine > 0 && v * v / (2 * firmDecel) > toLine + 0.5f) {
        goingThrough_ = light;
        return -1;
    }
    return std::max(0.0f, toLine - 1.0f);
}

void LightPilot::FixedUpdate() {
    Autopilot* ap = pilot.Get();
    if (!ap || !ap->vehicle) return;
    float toLine = 0;
    MyTrafficLights* light = LightAhead(toLine);
    const bool standing = std::fabs(ap->vehicle->speedKmh()) < 1.0f;
    if (light && standing && toLine < 12 && StopDistance() >= 0) {
        waited_ += eng::Time::fixedDeltaTime();
        return;
    }
    if (waited_ > 0 && !standing) {
        if (onWaited) onWaited(waited_);
        waited_ = 0;
    }
}

LightPilot* AttachLightPilot(eng::Scene& scene, Autopilot& pilot) {
    (void)scene;
    auto* lights = pilot.gameObject()->AddComponent<LightPilot>();
    lights->pilot = &pilot;
    eng::Ref<LightPilot> ref(lights);
    pilot.stopsAhead.push_back([ref] {
        LightPilot* l = ref.Get();
        return l ? l->StopDistance() : -1.0f;
    });
    return lights;
}

}  // namespace app
