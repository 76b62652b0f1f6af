#include "engine/ui/UiGlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/GpuState.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace eng {

namespace {

// The UI rides on the mesh vertex: position is (x, y) in frame pixels with the shading in z.
const char* kVertexBody = R"(
in vec3 aPos;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vShade;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShade = aPos.z;
    gl_Position = vec4(aPos.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Per vertex: shade 0 texture x colour, 1 distance-field text (value in alpha). The ellipse
// clip (round masks such as the minimap) is compiled into a program of its own: a CPU
// rasteriser would run it for every UI pixel even when it is switched off.
const char* kFragmentBody = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vShade;
uniform sampler2D uTex;
#ifdef ELLIPSE
uniform vec4 uEllipse;
#endif
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    vec4 t = texture(uTex, vUv);
    // Derivatives outside any branch: they are undefined in divergent control flow.
    float w = clamp(fwidth(t.a) * 0.7, 0.01, 0.25);
    if (vShade < 0.5) {
        c *= t;
    } else {
        float edge = 0.5 - (vShade - 1.0);
        c.a *= smoothstep(edge - w, edge + w, t.a);
    }
#ifdef ELLIPSE
    vec2 p = (gl_FragCoord.xy - uEllipse.xy) / uEllipse.zw;
    float edge = (1.0 - length(p)) * min(uEllipse.z, uEllipse.w);
    c.w *= clamp(edge + 0.5, 0.0, 1.0);
#endif
    if (c.w <= 0.0) discard;
    fragColor = c;
}
)";

std::string EllipseBody() {
    return std::string("#define ELLIPSE\n") + kFragmentBody;
}

void FillVertices(Mesh& mesh, const UiDrawList& list) {
    mesh.vertices.resize(list.vertices().size());
    for (size_t i = 0; i < list.vertices().size(); ++i) {
        const UiVertex& in = list.vertices()[i];
        Vertex& out = mesh.vertices[i];
        out.position = Vec3(in.pos, in.shade);
        out.uv = in.uv;
        static_assert(sizeof out.color == sizeof in.color);
        std::memcpy(out.color.data(), &in.color, sizeof in.color);  // r in the first byte
    }
}

/// Whether a triangle's bounding box meets `r`.
bool Meets(const UiDrawList& list, uint32_t first, const UiRect& r) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (uint32_t k = first; k < first + 3; ++k) {
        const Vec2 p = list.vertices()[list.indices()[k]].pos;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return x1 > r.x && x0 < r.xMax() && y1 > r.y && y0 < r.yMax();
}

/// Scissor for a draw clipped to `clip` and, when set, `limit`; false when nothing can show.
bool Clip(const UiClip& clip, const UiRect* limit) {
    if (!clip.rectOn && !limit) {
        gpu::ClearScissor();
        return true;
    }
    const UiRect r = clip.rectOn && limit ? clip.rect.Intersect(*limit)
                     : clip.rectOn        ? clip.rect
                                          : *limit;
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.xMax())),
              y1 = static_cast<int>(std::ceil(r.yMax()));
    if (limit && (x1 <= x0 || y1 <= y0)) return false;
    gpu::SetScissor(x0, y0, x1 - x0, y1 - y0);
    return true;
}

}  // namespace

UiGlRenderer::UiGlRenderer()
    : program_(std::make_unique<ShaderProgram>("ui", kVertexBody, kFragmentBody)),
      ellipseProgram_(
          std::make_unique<ShaderProgram>("ui ellipse", kVertexBody, EllipseBody().c_str())),
      mesh_(std::make_shared<Mesh>()) {}

UiGlRenderer::~UiGlRenderer() = default;

bool UiGlRenderer::ok() const {
    return program_->valid() && ellipseProgram_->valid();
}

bool UiGlRenderer::Prepare(int width, int height) {
    mesh_->MarkChanged();
    if (!mesh_->Bind()) return false;
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (ShaderProgram* p : {ellipseProgram_.get(), program_.get()}) {
        p->Use();
        p->Set("uScreen", screen);
        p->Set("uTex", 0);
    }
    program_->Use();
    ellipse_ = false;
    return true;
}

void UiGlRenderer::Draw(const UiDrawCmd& cmd, const UiRect* limit, uint32_t first, uint32_t count) {
    if (count == 0 || !cmd.texture || !Clip(cmd.clip, limit)) return;
    if (!cmd.texture->Bind(0)) return;
    if (cmd.clip.ellipseOn != ellipse_) {
        ellipse_ = cmd.clip.ellipseOn;
        (ellipse_ ? ellipseProgram_ : program_)->Use();
    }
    if (ellipse_) {
        const UiRect& e = cmd.clip.ellipse;
        ellipseProgram_->Set("uEllipse", Vec4(e.center().x, e.center().y, e.w * 0.5f, e.h * 0.5f));
    }
    mesh_->DrawRange(first, count);
}

void UiGlRenderer::Render(const UiDrawList& list, int width, int height) {
    if (!ok() || list.commands().empty()) return;
    FillVertices(*mesh_, list);
    mesh_->indices = list.indices();
    if (!Prepare(width, height)) return;
    for (const UiDrawCmd& cmd : list.commands()) Draw(cmd, nullptr, cmd.firstIndex, cmd.indexCount);
    gpu::ClearScissor();
    gpu::Unbind();
}

void UiGlRenderer::Render(const UiDrawList& list, int width, int height,
                          const std::vector<UiRect>& limits) {
    if (!ok() || list.commands().empty() || limits.empty()) return;
    // Each rectangle draws only the triangles that reach into it: the rasteriser sets up every
    // triangle it is given, whatever the scissor leaves of it.
    struct Run {
        const UiDrawCmd* cmd;
        const UiRect* limit;
        uint32_t first, count;
    };
    std::vector<Run> runs;
    std::vector<uint32_t>& out = mesh_->indices;
    out.clear();
    const auto& in = list.indices();
    for (const UiRect& limit : limits) {
        for (const UiDrawCmd& cmd : list.commands()) {
            Run run{&cmd, &limit, static_cast<uint32_t>(out.size()), 0};
            for (uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3) {
                if (!Meets(list, i, limit)) continue;
                out.insert(out.end(), {in[i], in[i + 1], in[i + 2]});
                run.count += 3;
            }
            if (run.count > 0) runs.push_back(run);
        }
    }
    if (runs.empty()) return;
    FillVertices(*mesh_, list);
    if (!Prepare(width, height)) return;
    for (const Run& r : runs) Draw(*r.cmd, r.limit, r.first, r.count);
    gpu::ClearScissor();
    gpu::Unbind();
}

}  // namespace eng
