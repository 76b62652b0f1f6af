/*
 * Registers enabled cameras in RenderWorld's list and converts points between the world, the
 * viewport and target pixels. Both directions use the same view and projection matrices, so they
 * agree with each other, and the screen functions only add the rect to the viewport ones. Nothing
 * is cached here: each call reads the transform, rect and target size afresh.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace eng {

Camera* Camera::main() {
    const auto& cameras = RenderWorld::Get().cameras;
    for (Camera* c : cameras)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    // Untagged: the first camera that draws to the screen rather than into a texture.
    for (Camera* c : cameras)
        if (!c->targetTexture) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::allCameras() {
    return RenderWorld::Get().cameras;
}

void Camera::EngineEnable() {
    // Appending keeps the order of enabling, which decides between equal candidates in main().
    RenderWorld::Get().cameras.push_back(this);
}
void Camera::EngineDisable() {
    RenderWorld::Remove(RenderWorld::Get().cameras, this);
}

int Camera::pixelWidth() const {
    const int full = targetTexture ? targetTexture->width() : Screen::width();
    // Rounds to the nearest pixel: half of 1281 gives 641. The minimum of 1 keeps aspect() from
    // dividing by zero when the rect is tiny.
    return std::max(1, static_cast<int>(static_cast<float>(full) * rect.z + 0.5f));
}

int Camera::pixelHeight() const {
    const int full = targetTexture ? targetTexture->height() : Screen::height();
    return std::max(1, static_cast<int>(static_cast<float>(full) * rect.w + 0.5f));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Mat4 Camera::viewMatrix() const {
    const Transform* t = gameObject()->transform();
    // Camera space of the engine is left-handed with +Z forward; mirroring Z gives GL's eye
    // space (looking down -Z). Scale is dropped so a scaled parent does not skew the view.
    const Mat4 rotation = glm::mat4_cast(glm::inverse(t->rotation()));
    // The inverse of the camera's pose: the world is moved to the camera first, then turned.
    const Mat4 world = rotation * glm::translate(Mat4(1), -t->position());
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * world;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    const float nearZ = std::max(0.001f, nearClipPlane);
    // Keeps the depth range from collapsing or inverting: near 0.3 with far 0.1 gives a far plane
    // of 0.31.
    const float farZ = std::max(nearZ + 0.01f, farClipPlane);
    if (projection == Projection::Orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearZ, farZ);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearZ, farZ);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 eye = viewMatrix() * Vec4(world, 1);
    const Vec4 clip = projectionMatrix(aspect()) * eye;
    // In perspective w is the distance in front, so a point level with the camera would divide by
    // zero. Behind the camera w is negative and x and y come out mirrored; callers must check that
    // z is positive.
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const float fullW =
        static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    const float fullH =
        static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    // The rect is a share of the whole target, so its full size is used, not pixelWidth(). With
    // rect x 0.5 and width 0.5 on 1000 pixels, viewport 0.5 lands at 750.
    return Vec3((rect.x + v.x * rect.z) * fullW, (rect.y + v.y * rect.w) * fullH, v.z);
}

ViewRay Camera::ViewportPointToRay(Vec2 viewport) const {
    // Unprojects the point on the near and far planes, so the ray starts on the near plane, not at
    // the camera. This also serves orthographic views, whose rays are parallel.
    const Mat4 inverse = glm::inverse(viewProjection());
    const Vec2 ndc = viewport * 2.0f - 1.0f;
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return ViewRay{Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

ViewRay Camera::ScreenPointToRay(Vec2 pixels) const {
    const float fullW =
        static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    const float fullH =
        static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    const Vec2 v((pixels.x / fullW - rect.x) / rect.z, (pixels.y / fullH - rect.y) / rect.w);
    return ViewportPointToRay(v);
}

}  // namespace eng
