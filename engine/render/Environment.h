#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace eng {

/// The scene's environment lighting: the sky material, the sun, ambient light and distance fog.
/// One per process (the sky material is a shared asset whose "_Tint" and "_Exposure" keep their
/// last values across scene loads). Read by the renderer every frame, so ambient light follows
/// a new sky material or a changed exposure at once: there is no lighting to refresh.
struct Environment {
    enum class AmbientSource {
        Sky,   ///< ambient follows the sky material (colour above, ground below)
        Flat,  ///< ambientColor everywhere
    };

    /// Drawn where cameras clear to the sky; never null.
    std::shared_ptr<Material> skybox;
    /// The directional light lighting the scene (null: the first directional light).
    Ref<Light> sun;
    AmbientSource ambientSource = AmbientSource::Sky;
    Vec3 ambientColor{0.4f, 0.4f, 0.45f};
    float ambientIntensity = 1.0f;
    bool fog = true;
    /// Fog colour follows the sky's horizon unless set explicitly with fogFromSky = false.
    bool fogFromSky = true;
    Vec3 fogColor{0.7f, 0.75f, 0.8f};
    /// Linear fog between these distances in metres.
    float fogStart = 120.0f;
    float fogEnd = 600.0f;

    static Environment& Get();
    /// Back to a fresh sky material and default lighting (tests, first scene).
    static void Reset();

    /// The sun that lights the scene now (the set one, else any enabled directional light).
    Light* ActiveSun() const;
    /// Direction from the scene toward the sun (down-left default when there is none).
    Vec3 ToSun() const;
    /// Ambient colour from above and from below, as the lit shader uses them.
    void Ambient(Vec3& sky, Vec3& ground) const;
    Vec3 EffectiveFogColor() const;
};

}  // namespace eng
