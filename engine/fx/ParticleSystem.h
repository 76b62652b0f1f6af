#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

/// Camera-facing particles simulated on the CPU in world space. The simulation advances once
/// per frame in the renderer's frame end, headless too, so game logic that checks
/// isPlaying() or particleCount() behaves the same with and without GL.
class ParticleSystem : public MeshRenderer {
public:
    enum class Shape { Point, Sphere, Box };
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
    };

    ParticleSystem();

    // Authoring. Times in seconds, distances in metres.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 2.0f;
    /// Speed along the emission direction (the object's +Z for points, outward for spheres,
    /// -Y for boxes: rain falls).
    float startSpeed = 5.0f;
    float speedJitter = 0.0f;
    float startSize = 0.3f;
    Vec4 startColor{1, 1, 1, 1};
    /// Alpha at the end of a particle's life, as a factor of the start alpha.
    float endAlpha = 0.0f;
    Vec3 gravity{0, 0, 0};
    /// Particles per second while playing.
    float emissionRate = 10.0f;
    /// Emitted at the start of every cycle.
    int burstCount = 0;
    int maxParticles = 1000;
    Shape shape = Shape::Point;
    /// Sphere radius, or the box size.
    Vec3 shapeSize{1, 1, 1};
    /// Streaks: quads this many times taller than wide, kept upright (rain).
    float stretch = 1.0f;
    /// Keeps the emitter on the main camera (a rain volume that follows the view).
    bool followCamera = false;
    Vec3 followOffset{0, 8, 0};
    uint32_t seed = 1;

    /// Restarts the cycle from time zero and emits from now on (clears nothing that flies).
    void Play();
    /// Stops emitting; with `clear` the live particles vanish too.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    /// Emits `count` particles at once, playing or not.
    void Emit(int count);
    /// Advances the simulation by `dt` seconds (the renderer calls this every frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    /// True while playing or while particles are still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    void PrepareFrame(float dt) override;

protected:
    void Awake() override;

private:
    float Random01();
    void EmitOne();
    void Rebuild();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 1;
};

namespace fx {

/// Rain: streaks falling in a 40 m box that follows the main camera. Starts stopped.
Template Rain();
/// A one-shot burst of golden sparks (a collected coin); plays once when instantiated.
Template CoinBurst();

}  // namespace fx
}  // namespace eng
