#pragma once
// Vector maths of the engine. Space is left-handed: +X right, +Y up, +Z forward; a positive
// turn about +Y swings forward toward right. The rotation formulas are the usual ones; only the
// renderer has to care about handedness, and it flips Z for OpenGL.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}
/// Rotation from Euler angles in degrees, applied Z first, then X, then Y.
Quat Euler(float x, float y, float z);
inline Quat Euler(Vec3 e) {
    return Euler(e.x, e.y, e.z);
}
/// Euler angles in degrees (each in 0..360) that Euler() turns back into q.
Vec3 EulerAngles(Quat q);
/// Rotation turning +Z toward `forward`, keeping +Y as close to `up` as it can.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
Quat AngleAxis(float degrees, Vec3 axis);
/// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
float Repeat(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
Quat Slerp(Quat a, Quat b, float t);

}  // namespace math
}  // namespace eng
