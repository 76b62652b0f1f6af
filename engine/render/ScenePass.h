#pragma once
// Private to engine/render: draws every camera's view of the live renderers, as the visibility
// pass found them.
#include <vector>

#include "engine/render/DynamicBatches.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/Visibility.h"

namespace eng {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;

class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    bool valid() const;
    /// Renders the views of `visibility`'s last Cull: texture cameras into their textures, the
    /// others into `frameFbo` (w x h pixels, the size the pass was culled for).
    FrameStats Render(const VisibilityPass& visibility, unsigned frameFbo, int w, int h);
    /// Hands the opaque draws to the rasteriser in pieces of about `triangles` (0: one piece).
    void SetFlushEvery(long triangles) { flushEvery_ = triangles; }

private:
    struct Item {
        Mesh* mesh;
        Material* material;
        const Mat4* model;
        float distance;
        /// The view's lights that reach it, one bit per light of the camera's list.
        uint8_t lights = 0;
        /// The indices drawn; a count of 0 draws the whole mesh.
        uint32_t firstIndex = 0, indexCount = 0;
        /// Some of it lies beyond where the fog begins.
        bool fogged = true;
    };
    struct CameraState;
    /// What a texture camera last drew, for keeping its picture while its view stays still.
    struct LastDrawn {
        const Camera* camera = nullptr;
        const RenderTexture* texture = nullptr;
        uint64_t staticVersion = 0;
        Mat4 viewProjection{1.0f};
        int keptFrames = 0;
        uint64_t frame = 0;  // the last frame it was looked at
    };
    /// True when the texture camera of `view` keeps last frame's picture instead of drawing.
    bool KeepsPicture(const VisibilityPass::View& view);
    void RenderCamera(const VisibilityPass::View& view, const VisibilityPass& visibility,
                      unsigned fbo, FrameStats& stats);
    void CollectItems(const VisibilityPass::View& view, const VisibilityPass& visibility,
                      const CameraState& state);
    void CollectBatch(const StaticBatches::Batch& batch, const VisibilityPass::View& view,
                      const CameraState& state, float detailDistance);
    static uint8_t LightsReaching(const Bounds& box, const CameraState& state);
    void SetLights(ShaderProgram& program, CameraState& state, uint8_t mask);
    bool IsLit(const ShaderProgram& program) const;
    bool WithLights(const ShaderProgram& program) const;
    void Draw(const Item& item, CameraState& state, FrameStats& stats);
    void DrawOpaque(CameraState& state, FrameStats& stats);
    ShaderProgram& ProgramFor(const Material& material, uint8_t lights, bool fogged);
    void SetupProgram(ShaderProgram& program, const CameraState& state);
    void DrawSky(const CameraState& state);

    // Surface programs, [textured + 2 * fogged]: fog only for things that reach into it.
    static constexpr int kVariants = 4;
    ShaderProgram lit_[kVariants], litLights_[kVariants], unlit_[kVariants];
    ShaderProgram ribbon_, billboard_, sky_;
    unsigned emptyVao_ = 0;
    StaticBatches batches_;
    DynamicBatches dynamic_;
    std::vector<DynamicBatches::Group> merged_;
    std::vector<DynamicBatches::Member> single_;
    std::vector<Item> opaque_, transparent_;
    std::vector<LastDrawn> lastDrawn_;
    uint64_t frame_ = 0;
    long flushEvery_ = 0;
};

}  // namespace eng
