#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace pkg::minimap {

class NavigationMarker;

/// The minimap's canvas part, on the round mask over the minimap camera's picture: it keeps one
/// icon per active navigation marker, placed each frame where the camera sees the marker's
/// object (mask-local canvas units, centre at the origin; possibly beyond the rim: keeping icons
/// inside is the rim clamp's job, which runs later in the frame). Icons of markers that go away
/// are removed. Applies the active profile's zoom and background to the camera.
class MinimapView : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> minimapCamera;
    /// Called once for each new icon (the game adds its rim clamp there).
    std::function<void(eng::GameObject& icon, NavigationMarker& marker)> onIconCreated;

    /// The icon showing `marker` now, or null.
    eng::GameObject* IconOf(const NavigationMarker& marker) const;
    /// Where the camera sees `world`, in this view's local units (centre at the origin).
    eng::Vec2 MapPoint(eng::Vec3 world) const;

    void Update() override;

private:
    struct Entry {
        eng::Ref<NavigationMarker> marker;
        eng::Ref<eng::GameObject> icon;
    };
    void ApplyProfile();
    eng::GameObject* MakeIcon(NavigationMarker& marker);
    std::vector<Entry> entries_;
    int profileVersion_ = -1;
};

}  // namespace pkg::minimap
