#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
struct CityTraffic;

/// Draws the city's traffic data over the streets: lane loops as violet lines (the village ring
/// in blue), sidewalk loops in red, traffic-free zones as yellow outlines. F9 shows and hides it.
class CityTrafficDebugView : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> view;
    void Update() override;
};

/// "Traffic Debug View" with its lines built but hidden until F9.
eng::GameObject* BuildCityTrafficDebugView(eng::Scene& scene, const CityTraffic& traffic);
