/*
 * Spawns, moves and draws short-lived particles. Play starts a cycle, and Emit appends particles
 * through EmitOne, which takes its variation from a seeded generator. PrepareFrame first runs
 * Simulate, which removes expired particles before emitting new ones, and then, if there is GL,
 * Rebuild writes one quad per live particle into the mesh. The two templates at the end set up
 * rain and a coin burst.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Renderer.h"

namespace eng {

ParticleSystem::ParticleSystem() {
    mesh = std::make_shared<Mesh>();
    material = Material::Create(ShaderKind::Billboard);
    material->mainTexture = textures::SoftDot();
    material->transparent = true;
}

void ParticleSystem::Awake() {
    // Seeding comes before Play, whose burst already draws random numbers.
    rng_ = seed * 747796405u + 2891336453u;
    if (playOnAwake) Play();
}

float ParticleSystem::Random01() {
    rng_ = rng_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result runs from 0 to just under 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // At the cap the rest are dropped, not postponed: with 990 alive and a limit of 1000, Emit(40)
    // adds 10.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    const Transform* t = gameObject()->transform();
    Vec3 local(0), dir(0, 0, 1);
    switch (shape) {
        case Shape::Point:
            break;
        case Shape::Sphere: {
            // Uniform direction, then a random radius inside the sphere.
            const float z = Random01() * 2 - 1, a = Random01() * 2 * math::kPi;
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = Vec3(r * std::cos(a), z, r * std::sin(a));
            // The cube root spreads points evenly by volume: a draw of 0.5 lands at about 0.79 of
            // the radius, since half the volume lies beyond that.
            local = dir * shapeSize.x * std::cbrt(Random01());
            break;
        }
        case Shape::Box:
            local = (Vec3(Random01(), Random01(), Random01()) - 0.5f) * shapeSize;
            dir = Vec3(0, -1, 0);
            break;
    }
    Particle p;
    // Position and velocity are fixed in world space here, so a later move of the emitter leaves
    // flying particles alone.
    p.position = t->TransformPoint(local);
    const float speed = startSpeed + speedJitter * (Random01() * 2 - 1);
    p.velocity = t->TransformDirection(dir) * speed;
    p.age = 0;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.rotation = Random01() * 2 * math::kPi;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (followCamera)
        if (const Camera* cam = Camera::main())
            gameObject()->transform()->SetPosition(cam->gameObject()->transform()->position() +
                                                   followOffset);
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // A stopped system still moves and ages what is in flight.
    if (!playing_) return;
    time_ += dt;
    // The fraction carries over so that slow rates work: 10 per second at 0.016 s adds 0.16 a
    // step, and the seventh step reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += emissionRate * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (time_ >= duration) {
        if (looping) {
            // The overshoot is kept so cycles do not drift: 5.01 s of a 5 s cycle continues at
            // 0.01. The floor avoids a modulo by zero.
            time_ = std::fmod(time_, std::max(duration, 1e-3f));
            if (burstCount > 0) Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::PrepareFrame(float dt) {
    Simulate(dt);
    // The quads are only needed when something will draw them.
    const Renderer* r = Renderer::Current();
    if (r && r->hasGL()) Rebuild();
}

void ParticleSystem::Rebuild() {
    mesh->vertices.clear();
    mesh->indices.clear();
    const Transform* t = gameObject()->transform();
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.0f, 1.0f);
        Vec4 c = startColor;
        c.w *= glm::mix(1.0f, endAlpha, life);
        const std::array<uint8_t, 4> color{static_cast<uint8_t>(std::clamp(c.x, 0.0f, 1.0f) * 255),
                                           static_cast<uint8_t>(std::clamp(c.y, 0.0f, 1.0f) * 255),
                                           static_cast<uint8_t>(std::clamp(c.z, 0.0f, 1.0f) * 255),
                                           static_cast<uint8_t>(std::clamp(c.w, 0.0f, 1.0f) * 255)};
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        // The mesh is in the object's space, so the world position is converted back. All four
        // vertices share this centre and differ only in uv, which holds the corner.
        const Vec3 local = t->InverseTransformPoint(p.position);
        for (const Vec2& corner : corners) {
            Vertex v;
            v.position = local;
            // The normal carries half the size, the rotation and the stretch instead of a
            // direction. Stretched quads get rotation 0, which keeps them upright.
            v.normal = Vec3(p.size * 0.5f, stretch > 1.0f ? 0.0f : p.rotation, stretch);
            v.uv = corner;
            v.color = color;
            mesh->vertices.push_back(v);
        }
        mesh->indices.insert(mesh->indices.end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->MarkChanged();
}

namespace fx {

Template Rain() {
    return Template{"Rain", [](Scene& s) {
                        GameObject* go = s.CreateObject("Rain");
                        auto* p = go->AddComponent<ParticleSystem>();
                        p->playOnAwake = false;
                        p->shape = ParticleSystem::Shape::Box;
                        p->shapeSize = Vec3(40, 2, 40);
                        p->startSpeed = 14.0f;
                        p->speedJitter = 2.0f;
                        p->startLifetime = 1.1f;
                        p->startSize = 0.06f;
                        p->stretch = 12.0f;
                        // About 2500 * 1.1 = 2750 streaks are alive at once, below the cap of
                        // 4000.
                        p->emissionRate = 2500.0f;
                        p->maxParticles = 4000;
                        p->startColor = Vec4(0.8f, 0.85f, 0.95f, 0.7f);
                        p->endAlpha = 1.0f;
                        p->followCamera = true;
                        p->material->mainTexture = textures::Streak();
                        return go;
                    }};
}

Template CoinBurst() {
    return Template{"CoinBurst", [](Scene& s) {
                        GameObject* go = s.CreateObject("CoinBurst");
                        auto* p = go->AddComponent<ParticleSystem>();
                        p->looping = false;
                        // Sparks live 0.9 s, so they are gone by the time the cycle ends at 1 s;
                        // the zero rate leaves the burst as the only source within the cycle.
                        p->duration = 1.0f;
                        p->emissionRate = 0;
                        p->burstCount = 40;
                        p->shape = ParticleSystem::Shape::Sphere;
                        p->shapeSize = Vec3(0.3f);
                        p->startSpeed = 4.0f;
                        p->speedJitter = 1.5f;
                        p->startLifetime = 0.9f;
                        p->startSize = 0.25f;
                        p->gravity = Vec3(0, -6, 0);
                        p->startColor = Vec4(1.0f, 0.85f, 0.25f, 1);
                        p->material->additive = true;
                        p->material->emissive = Vec3(0.4f, 0.3f, 0.05f);
                        return go;
                    }};
}

}  // namespace fx
}  // namespace eng
