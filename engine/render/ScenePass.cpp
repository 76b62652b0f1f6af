#include "engine/render/ScenePass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/render/Shaders.h"
#include "engine/render/Sky.h"
#include "engine/render/detail/Gl.h"

namespace eng {

namespace {
const Mat4 kIdentity(1.0f);
constexpr int kMaxLights = 8;
// Metres to which small static things are drawn, by quality level.
constexpr float kDetailDistance[3] = {110.0f, 170.0f, 240.0f};

// From the eye to the closest point of the box (0 inside it).
float NearestDistance(const Bounds& box, Vec3 eye) {
    return glm::distance(glm::clamp(eye, box.min, box.max), eye);
}
// True when the box's largest side spans fewer than the camera's smallest drawn pixels at
// `distance` from the eye.
bool TooSmallToDraw(const Camera& camera, const Viewport& viewport, const Bounds& box,
                    float distance) {
    if (camera.smallestDrawnPixels <= 0) return false;
    const Vec3 size = box.max - box.min;
    const float side = std::max({size.x, size.y, size.z});
    const float viewHeight = camera.projection == Camera::Projection::Orthographic
                                 ? 2.0f * camera.orthographicSize
                                 : 2.0f * std::max(distance, camera.nearClipPlane) *
                                       std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    return side * static_cast<float>(viewport.h) < camera.smallestDrawnPixels * viewHeight;
}

// From the eye to the box's farthest corner.
float FarthestDistance(const Bounds& box, Vec3 eye) {
    return glm::length(glm::max(glm::abs(box.min - eye), glm::abs(box.max - eye)));
}
}  // namespace

// Everything the programs need that is the same for a whole camera.
struct ScenePass::CameraState {
    Mat4 viewProj;
    Vec3 eye;
    Vec3 camRight, camUp;
    Vec3 toSun, sunColor;
    Vec3 ambientSky, ambientGround;
    Vec3 fogColor;
    Vec2 fogRange;
    // The view's lights (the nearest kMaxLights whose reach meets the view); each object is
    // drawn with those of them that reach its bounds.
    int lightCount = 0;
    Vec4 lightPos[kMaxLights], lightColor[kMaxLights], lightDir[kMaxLights];
    const ShaderProgram* bound = nullptr;
    const Material* material = nullptr;
    uint8_t boundLights = 0;  // the light set last given to the lights program
};

// The view's lights whose reach (a sphere of their range) meets `box`, one bit each.
uint8_t ScenePass::LightsReaching(const Bounds& box, const CameraState& state) {
    uint8_t mask = 0;
    for (int i = 0; i < state.lightCount; ++i) {
        const Vec3 at(state.lightPos[i]);
        if (NearestDistance(box, at) < state.lightPos[i].w) mask |= static_cast<uint8_t>(1u << i);
    }
    return mask;
}

ScenePass::ScenePass()
    : lit_{{"lit untextured unfogged", shaders::kMeshVertex, shaders::kLitFragment[0]},
           {"lit unfogged", shaders::kMeshVertex, shaders::kLitFragment[1]},
           {"lit untextured", shaders::kMeshVertex, shaders::kLitFragment[2]},
           {"lit", shaders::kMeshVertex, shaders::kLitFragment[3]}},
      litLights_{
          {"lit untextured unfogged with lights", shaders::kMeshVertex,
           shaders::kLitLightsFragment[0]},
          {"lit unfogged with lights", shaders::kMeshVertex, shaders::kLitLightsFragment[1]},
          {"lit untextured with lights", shaders::kMeshVertex, shaders::kLitLightsFragment[2]},
          {"lit with lights", shaders::kMeshVertex, shaders::kLitLightsFragment[3]}},
      unlit_{{"unlit untextured unfogged", shaders::kMeshVertex, shaders::kUnlitFragment[0]},
             {"unlit unfogged", shaders::kMeshVertex, shaders::kUnlitFragment[1]},
             {"unlit untextured", shaders::kMeshVertex, shaders::kUnlitFragment[2]},
             {"unlit", shaders::kMeshVertex, shaders::kUnlitFragment[3]}},
      ribbon_("ribbon", shaders::kRibbonVertex, shaders::kUnlitFragment[3]),
      billboard_("billboard", shaders::kBillboardVertex, shaders::kParticleFragment),
      sky_("sky", shaders::kSkyVertex, shaders::kSkyFragment) {
    glGenVertexArrays(1, &emptyVao_);
}

ScenePass::~ScenePass() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool ScenePass::valid() const {
    for (int v = 0; v < kVariants; ++v)
        if (!lit_[v].valid() || !litLights_[v].valid() || !unlit_[v].valid()) return false;
    return ribbon_.valid() && billboard_.valid() && sky_.valid();
}

FrameStats ScenePass::Render(const VisibilityPass& visibility, unsigned frameFbo, int w, int h) {
    RenderWorld& world = RenderWorld::Get();
    batches_.Update(world.renderers.Items(), world.staticVersion);

    // Overlays of the last frame may have left any state; these are the ones not set per pass.
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glBlendEquation(GL_FUNC_ADD);

    FrameStats stats;
    bool frameCleared = false;
    for (const VisibilityPass::View& view : visibility.views()) {
        Camera& camera = *view.camera;
        if (camera.targetTexture) {
            const unsigned fbo = camera.targetTexture->framebufferGlId();
            if (!fbo || KeepsPicture(view)) continue;
            RenderCamera(view, visibility, fbo, stats);
        } else {
            if (!frameCleared) {
                glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
                glViewport(0, 0, w, h);
                glDisable(GL_SCISSOR_TEST);
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                frameCleared = true;
            }
            RenderCamera(view, visibility, frameFbo, stats);
        }
        ++stats.cameras;
    }
    if (!frameCleared) {
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    stats.visibleRenderers = visibility.visibleCount();
    // Cameras that are gone (or drew no texture this frame) forget their last drawing.
    std::erase_if(lastDrawn_, [&](const LastDrawn& d) { return d.frame != frame_; });
    ++frame_;
    return stats;
}

namespace {
// How far, in pixels of `viewport`, any corner of the `before` view volume moved on the image in
// the `now` view.
float ViewMovedPixels(const Mat4& before, const Mat4& now, const Viewport& viewport) {
    // The corners of the old view volume, seen through the new view.
    const Mat4 back = glm::inverse(before);
    float most = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 ndc((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f,
                       (corner & 4) ? 1.f : -1.f, 1.f);
        Vec4 world = back * ndc;
        world /= world.w;
        Vec4 seen = now * world;
        if (std::abs(seen.w) < 1e-6f) return 1e9f;
        seen /= seen.w;
        most = std::max({most, std::abs(seen.x - ndc.x) * 0.5f * static_cast<float>(viewport.w),
                         std::abs(seen.y - ndc.y) * 0.5f * static_cast<float>(viewport.h)});
    }
    return most;
}
}  // namespace

bool ScenePass::KeepsPicture(const VisibilityPass::View& view) {
    const Camera& camera = *view.camera;
    auto it = std::find_if(lastDrawn_.begin(), lastDrawn_.end(),
                           [&](const LastDrawn& d) { return d.camera == &camera; });
    const bool known = it != lastDrawn_.end() && it->texture == camera.targetTexture.get() &&
                       it->staticVersion == RenderWorld::Get().staticVersion;
    const bool keep = known && camera.redrawAfterPixels > 0 && it->keptFrames < camera.keptFrames &&
                      ViewMovedPixels(it->viewProjection, view.viewProjection, view.viewport) <
                          camera.redrawAfterPixels;
    if (it == lastDrawn_.end()) it = lastDrawn_.insert(lastDrawn_.end(), LastDrawn{});
    it->frame = frame_;
    if (keep) {
        ++it->keptFrames;
        return true;
    }
    *it = LastDrawn{&camera,
                    camera.targetTexture.get(),
                    RenderWorld::Get().staticVersion,
                    view.viewProjection,
                    0,
                    frame_};
    return false;
}

void ScenePass::CollectItems(const VisibilityPass::View& view, const VisibilityPass& visibility,
                             const CameraState& state) {
    const Camera& camera = *view.camera;
    const Vec3 eye = state.eye;
    opaque_.clear();
    transparent_.clear();
    // Small moving things that share a material (figures' parts, traffic cars, stop shelters)
    // are merged into one mesh per material: a crowd would otherwise cost a draw per limb.
    dynamic_.Begin();
    auto add = [&](MeshRenderer* r, float distance, const Bounds& box) {
        Item item{r->mesh.get(), r->material.get(),
                  &r->gameObject()->transform()->localToWorldMatrix(), distance};
        item.lights = LightsReaching(box, state);
        item.fogged = FarthestDistance(box, eye) > state.fogRange.x;
        (r->material->transparent || r->material->additive ? transparent_ : opaque_)
            .push_back(item);
    };
    for (const uint32_t i : view.seen) {
        MeshRenderer* r = visibility.renderers()[i];
        if (r->isStatic()) continue;  // drawn from its batch
        const float distance = NearestDistance(visibility.bounds(i), eye);
        if (TooSmallToDraw(camera, view.viewport, visibility.bounds(i), distance)) continue;
        if (DynamicBatches::Mergeable(*r))
            dynamic_.Add(*r, distance, i);
        else
            add(r, distance, visibility.bounds(i));
    }
    merged_.clear();
    single_.clear();
    dynamic_.Finish(merged_, single_);
    for (const DynamicBatches::Member& one : single_)
        add(one.renderer, one.distance, visibility.bounds(one.index));
    for (const DynamicBatches::Group& g : merged_) {
        Item item{g.mesh.get(), g.material, &kIdentity, g.distance};
        item.lights = LightsReaching(g.mesh->bounds(), state);
        item.fogged = FarthestDistance(g.mesh->bounds(), eye) > state.fogRange.x;
        opaque_.push_back(item);
    }
    // Small static things (trees, lamps) are not drawn past the detail distance; fog is thick
    // there and they would cost most of the triangles of a city view.
    const float detailDistance =
        std::min(camera.farClipPlane, kDetailDistance[Screen::qualityLevel()]);
    for (const StaticBatches::Batch& b : batches_.batches()) {
        if (!LayerVisible(camera, b.layer) || !view.frustum.Intersects(b.mesh->bounds())) continue;
        CollectBatch(b, view, state, b.detail ? detailDistance : 1e30f);
    }
    // Opaque: nearest first, so hidden surfaces fail the depth test before they are shaded;
    // on a CPU rasteriser shading is most of the frame, state changes are cheap.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.material < b.material;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

// A batch the view sees only in part draws the squares it sees, neighbours in the indices joined
// into one draw: a small view (the minimap's) would otherwise shade a whole area's vertices.
void ScenePass::CollectBatch(const StaticBatches::Batch& b, const VisibilityPass::View& view,
                             const CameraState& state, float detailDistance) {
    auto& list = b.material->transparent || b.material->additive ? transparent_ : opaque_;
    const auto addRun = [&](uint32_t first, uint32_t count, const Bounds& box) {
        Item item{b.mesh.get(), b.material.get(), &kIdentity, NearestDistance(box, state.eye)};
        item.lights = LightsReaching(box, state);
        item.fogged = FarthestDistance(box, state.eye) > state.fogRange.x;
        item.firstIndex = first;
        item.indexCount = count;
        list.push_back(item);
    };
    const bool whole = view.frustum.Contains(b.mesh->bounds()) &&
                       FarthestDistance(b.mesh->bounds(), state.eye) <= detailDistance;
    if (whole) {
        addRun(0, 0, b.mesh->bounds());
        return;
    }
    Bounds run;
    uint32_t first = 0, end = 0;
    for (const StaticBatches::Part& part : b.parts) {
        if (!view.frustum.Intersects(part.bounds) ||
            NearestDistance(part.bounds, state.eye) > detailDistance)
            continue;
        if (!run.empty() && part.firstIndex != end) {
            addRun(first, end - first, run);
            run = Bounds{};
        }
        if (run.empty()) first = part.firstIndex;
        run.Add(part.bounds);
        end = part.firstIndex + part.indexCount;
    }
    if (!run.empty()) addRun(first, end - first, run);
}

void ScenePass::RenderCamera(const VisibilityPass::View& view, const VisibilityPass& visibility,
                             unsigned fbo, FrameStats& stats) {
    const Camera& camera = *view.camera;
    const auto [x, y, w, h] = view.viewport;
    const Environment& env = Environment::Get();
    const Transform* t = camera.gameObject()->transform();

    CameraState state;
    state.viewProj = view.viewProjection;
    state.eye = t->position();
    state.camRight = t->right();
    state.camUp = t->up();
    state.toSun = env.ToSun();
    const Light* sun = env.ActiveSun();
    state.sunColor = sun ? sun->color * sun->intensity : Vec3(0);
    env.Ambient(state.ambientSky, state.ambientGround);
    state.fogColor = env.EffectiveFogColor();
    // Lower quality pulls the fog in, which hides the shorter draw distance.
    const float fogScale = Screen::qualityLevel() == 0 ? 0.6f : 1.0f;
    state.fogRange =
        env.fog && camera.fog ? Vec2(env.fogStart, env.fogEnd) * fogScale : Vec2(1e8f, 1e9f);

    // A light whose reach lies wholly outside the view lights nothing that is drawn, and every
    // light in the list costs every pixel of the view.
    std::vector<const Light*> lights;
    for (const Light* l : RenderWorld::Get().lights) {
        if (l->type == Light::Type::Directional || l->intensity <= 0) continue;
        const Vec3 at = l->gameObject()->transform()->position();
        Bounds reach;
        reach.Add(at - Vec3(l->range));
        reach.Add(at + Vec3(l->range));
        if (view.frustum.Intersects(reach)) lights.push_back(l);
    }
    auto score = [&](const Light* l) {
        return glm::distance(l->gameObject()->transform()->position(), state.eye) - l->range;
    };
    std::sort(lights.begin(), lights.end(),
              [&](const Light* a, const Light* b) { return score(a) < score(b); });
    state.lightCount = std::min(kMaxLights, static_cast<int>(lights.size()));
    for (int i = 0; i < state.lightCount; ++i) {
        const Light* l = lights[static_cast<size_t>(i)];
        const Transform* lt = l->gameObject()->transform();
        state.lightPos[i] = Vec4(lt->position(), std::max(0.01f, l->range));
        const bool spot = l->type == Light::Type::Spot;
        const float outer = std::cos(glm::radians(l->spotAngle * 0.5f));
        const float inner = std::cos(glm::radians(l->spotAngle * 0.5f * 0.75f));
        // A point light's cone runs from -2 to -1.5: every direction is wholly inside it.
        state.lightColor[i] = Vec4(l->color * l->intensity, spot ? outer : -2.0f);
        state.lightDir[i] = Vec4(lt->forward(), spot ? inner : -1.5f);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    switch (camera.clearFlags) {
        case Camera::Clear::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::SolidColor:
            glClearColor(camera.backgroundColor.x, camera.backgroundColor.y,
                         camera.backgroundColor.z, camera.backgroundColor.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);

    CollectItems(view, visibility, state);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Engine meshes are wound with cross(b - a, c - a) pointing out; the Z mirror of the view
    // turns that into clockwise on screen for front faces.
    glFrontFace(GL_CW);
    DrawOpaque(state, stats);

    if (camera.clearFlags == Camera::Clear::Sky) {
        DrawSky(state);
        state.bound = nullptr;  // the sky switched programs behind the cache's back
        state.material = nullptr;
    }

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent_) Draw(item, state, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

ShaderProgram& ScenePass::ProgramFor(const Material& material, uint8_t lights, bool fogged) {
    const int variant = (material.mainTexture ? 1 : 0) + (fogged ? 2 : 0);
    switch (material.shader) {
        case ShaderKind::Unlit:
            return unlit_[variant];
        case ShaderKind::Ribbon:
            return ribbon_;
        case ShaderKind::Billboard:
            return billboard_;
        case ShaderKind::Sky:
        case ShaderKind::Lit:
            break;
    }
    return lights ? litLights_[variant] : lit_[variant];
}

void ScenePass::SetupProgram(ShaderProgram& p, const CameraState& s) {
    p.Use();
    p.Set("uViewProj", s.viewProj);
    p.Set("uCamPos", s.eye);
    p.Set("uTex", 0);
    if (&p == &billboard_) {
        p.Set("uCamRight", s.camRight);
        p.Set("uCamUp", s.camUp);
        p.Set("uAmbientSky", s.ambientSky);
        return;
    }
    p.Set("uFogColor", s.fogColor);
    p.Set("uFogRange", s.fogRange);
    if (!IsLit(p)) return;
    p.Set("uToSun", s.toSun);
    p.Set("uSunColor", s.sunColor);
    p.Set("uAmbientSky", s.ambientSky);
    p.Set("uAmbientGround", s.ambientGround);
}

// Hands the lights program the lights of `mask`, packed from index 0.
bool ScenePass::IsLit(const ShaderProgram& p) const {
    return (&p >= &lit_[0] && &p < &lit_[kVariants]) || WithLights(p);
}
bool ScenePass::WithLights(const ShaderProgram& p) const {
    return &p >= &litLights_[0] && &p < &litLights_[kVariants];
}

void ScenePass::SetLights(ShaderProgram& p, CameraState& s, uint8_t mask) {
    if (s.boundLights == mask) return;
    s.boundLights = mask;
    Vec4 pos[kMaxLights], color[kMaxLights], dir[kMaxLights];
    int count = 0;
    for (int i = 0; i < s.lightCount; ++i) {
        if (!(mask & (1u << i))) continue;
        pos[count] = s.lightPos[i];
        color[count] = s.lightColor[i];
        dir[count] = s.lightDir[i];
        ++count;
    }
    p.Set("uLightCount", count);
    p.SetArray("uLightPos", pos, count);
    p.SetArray("uLightColor", color, count);
    p.SetArray("uLightDir", dir, count);
}

void ScenePass::Draw(const Item& item, CameraState& state, FrameStats& stats) {
    if (!item.mesh->Bind()) return;
    ShaderProgram& program = ProgramFor(*item.material, item.lights, item.fogged);
    if (state.bound != &program) {
        SetupProgram(program, state);
        state.bound = &program;
        state.material = nullptr;
        state.boundLights = 0;  // each program keeps its own uniforms
    }
    if (WithLights(program)) SetLights(program, state, item.lights);
    const Material& m = *item.material;
    if (state.material != &m) {
        state.material = &m;
        program.Set("uColor", m.color);
        program.Set("uEmissive", m.emissive);
        program.Set("uEmissiveFromTexture", m.emissiveFromTexture ? 1.0f : 0.0f);
        program.Set("uSeeThrough", m.transparent || m.additive ? 1.0f : 0.0f);
        program.Set("uUvTransform", Vec4(m.mainTextureScale, m.mainTextureOffset));
        glActiveTexture(GL_TEXTURE0);
        Texture* tex = m.mainTexture ? m.mainTexture.get() : Texture::White().get();
        glBindTexture(GL_TEXTURE_2D, tex->glId());
        const bool flat = m.shader == ShaderKind::Ribbon || m.shader == ShaderKind::Billboard;
        if (flat || m.transparent || m.additive)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // The frame's alpha stays as the opaque pass left it (1): screenshots have no holes.
        if (m.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
    program.Set("uModel", *item.model);
    if (IsLit(program) || (&program >= &unlit_[0] && &program < &unlit_[kVariants]))
        program.Set("uNormalMatrix", glm::transpose(glm::inverse(Mat3(*item.model))));
    const size_t count = item.indexCount ? item.indexCount : item.mesh->indices.size();
    item.mesh->DrawRange(item.firstIndex, count);
    ++stats.drawCalls;
    stats.triangles += static_cast<long>(count / 3);
}

// A CPU rasteriser shades vertices and sorts triangles into tiles on this thread, and its
// raster threads wait until the work is flushed. Flushing every few thousand triangles lets them
// fill pixels of the first pieces while the later ones are still being set up, instead of one
// after the other (about a fifth of the city benchmark's frame).
void ScenePass::DrawOpaque(CameraState& state, FrameStats& stats) {
    long sinceFlush = 0;
    for (const Item& item : opaque_) {
        const long before = stats.triangles;
        Draw(item, state, stats);
        sinceFlush += stats.triangles - before;
        if (flushEvery_ > 0 && sinceFlush >= flushEvery_) {
            glFlush();
            sinceFlush = 0;
        }
    }
}

// Expects the depth test on and blending off, as the opaque pass leaves them. It changes program,
// culling and vertex array, so the caller must reset the cached program and material.
void ScenePass::DrawSky(const CameraState& state) {
    const Material& skyMaterial = *Environment::Get().skybox;
    sky_.Use();
    // Undoes the projection, so a screen position can be turned back into a world direction.
    sky_.Set("uInvViewProj", glm::inverse(state.viewProj));
    sky_.Set("uToSun", state.toSun);
    sky_.Set("uScale", sky::Scale(skyMaterial));
    glDisable(GL_CULL_FACE);
    // The sky must leave no depth behind for the see-through items to be tested against.
    glDepthMask(GL_FALSE);
    // Holds no attributes, but core profile GL refuses to draw without a vertex array bound.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace eng
