#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace eng {

/// A ray from a camera through a point of its image, in world space (direction normalised).
struct ViewRay {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Looks along its object's +Z with +Y up and renders what its culling mask lets through, into
/// the frame or into a RenderTexture (a minimap). Cameras draw in ascending depth.
class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };
    enum class Clear { Sky, SolidColor, DepthOnly, Nothing };

    Projection projection = Projection::Perspective;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    /// Half the view height in metres (orthographic).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Lower depth draws first; a camera with higher depth draws over it.
    float depth = 0.0f;
    /// Bit n lets layer n through.
    uint32_t cullingMask = 0xffffffffu;
    Clear clearFlags = Clear::Sky;
    Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Where the image goes instead of the frame; nullptr for the frame.
    std::shared_ptr<RenderTexture> targetTexture;
    /// Part of the target this camera fills, in 0..1 (x, y from the bottom left, width, height).
    Vec4 rect{0, 0, 1, 1};
    /// Moving things whose bounds span fewer pixels than this on the camera's image are not
    /// drawn (they still count as seen). 0 draws everything; a small map sets a few pixels.
    float smallestDrawnPixels = 0.0f;
    /// A texture camera whose view moved less than this many pixels since it last drew keeps
    /// its picture for up to `keptFrames` frames, then draws again. 0 draws every frame.
    float redrawAfterPixels = 0.0f;
    int keptFrames = 1;
    /// False draws this camera's view without the environment's fog (a map seen from above).
    bool fog = true;

    /// The first enabled camera tagged "MainCamera", else the first enabled one drawing to the
    /// screen, else any; nullptr if none.
    static Camera* main();
    /// Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    /// Pixel size of what this camera renders into (its texture, else the Screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World to GL eye space: Z is flipped here, so OpenGL's right-handed conventions hold.
    Mat4 viewMatrix() const;
    /// GL clip-space projection for `aspect` (width / height).
    Mat4 projectionMatrix(float aspect) const;
    Mat4 viewProjection() const { return projectionMatrix(aspect()) * viewMatrix(); }

    /// World point to viewport (0..1 from the bottom left; z = distance in front in metres).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// World point to pixels with origin at the bottom left; z = distance in front in metres.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    ViewRay ViewportPointToRay(Vec2 viewport) const;
    /// Pixels from the bottom left.
    ViewRay ScreenPointToRay(Vec2 pixels) const;

protected:
    void EngineEnable() override;
    void EngineDisable() override;
};

}  // namespace eng
