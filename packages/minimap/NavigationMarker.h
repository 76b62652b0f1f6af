#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace pkg::minimap {

/// A navigation marker on a scene object: while the object is active and the marker enabled,
/// every minimap view shows an icon where the object is, kept on the rim when it lies beyond.
class NavigationMarker : public eng::Behaviour {
public:
    /// Material icon name and colour of the icon; its size in canvas units.
    std::string icon = "place";
    eng::Vec4 color{1, 1, 1, 1};
    float size = 44;
    /// Off: the icon hides while its object lies outside the minimap instead of sitting on the
    /// rim.
    bool clampToRim = true;
    /// Shown in front of the markers with a lower order.
    int order = 0;

    /// The markers shown now, in the order they were enabled.
    static const std::vector<NavigationMarker*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
};

}  // namespace pkg::minimap
