/*
 * Keeps one distance along a polyline, clamped to the summed segment lengths, and derives position
 * and aim from it; enabling restarts the run.
 */
#include "game/level/CameraTrackCart.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

float CameraTrackCart::length() const {
    float total = 0;
    for (size_t i = 1; i < track.size(); ++i) total += glm::distance(track[i - 1], track[i]);
    return total;
}

void CameraTrackCart::OnEnable() {
    position_ = 0;
    Place();
}

void CameraTrackCart::Update() {
    position_ = std::min(length(), position_ + speed * eng::Time::deltaTime());
    Place();
}

void CameraTrackCart::Place() {
    if (track.empty()) return;
    float along = position_;
    eng::Vec3 p = track.back();
    for (size_t i = 1; i < track.size(); ++i) {
        const float d = glm::distance(track[i - 1], track[i]);
        // With segments of 10 and 5 and 12 travelled, the first leaves 2, giving 2 / 5 = 0.4 of
        // the second. Zero-length segments are passed over.
        if (along <= d && d > 0) {
            p = glm::mix(track[i - 1], track[i], along / d);
            break;
        }
        along -= d;
    }
    transform()->SetPosition(p);
    if (eng::Transform* target = lookAt.Get())
        transform()->LookAt(target->position() + lookAtOffset);
}
