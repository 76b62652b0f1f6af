#pragma once
// Private to engine/render: draws every camera's view of the live renderers and works out which
// renderers became visible or invisible.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/StaticBatches.h"

namespace eng {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
struct Frustum;

class ScenePass {
public:
    ScenePass();
    ~ScenePass();
    bool valid() const;
    /// Renders texture cameras, then the frame's cameras into `frameFbo` (w x h pixels).
    FrameStats Render(unsigned frameFbo, int w, int h);
    /// Delivers the visibility changes found by the last Render.
    void SendVisibilityMessages();

private:
    struct Item {
        Mesh* mesh;
        Material* material;
        const Mat4* model;
        float distance;
    };
    struct CameraState;
    void RenderCamera(Camera& camera, unsigned fbo, int targetW, int targetH, FrameStats& stats);
    void CollectItems(const Camera& camera, const Frustum& frustum, Vec3 eye);
    void Draw(const Item& item, CameraState& state, FrameStats& stats);
    ShaderProgram& ProgramFor(const Material& material);
    void SetupProgram(ShaderProgram& program, const CameraState& state);
    void DrawSky(const CameraState& state);

    ShaderProgram lit_, unlit_, ribbon_, billboard_, sky_;
    unsigned emptyVao_ = 0;
    StaticBatches batches_;
    std::vector<MeshRenderer*> live_;
    std::vector<char> seenNow_;
    std::vector<Item> opaque_, transparent_;
    std::vector<Ref<MeshRenderer>> becameVisible_, becameInvisible_;
};

}  // namespace eng
