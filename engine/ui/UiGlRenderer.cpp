#include "engine/ui/UiGlRenderer.h"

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

void Fill(Mesh& mesh, const UiDrawList& list) {
    mesh.vertices.resize(list.vertices().size());
    for (size_t i = 0; i < list.vertices().size(); ++i) {
        const UiVertex& in = list.vertices()[i];
        Vertex& out = mesh.vertices[i];
        out.position = Vec3(in.pos, in.shade);
        out.uv = in.uv;
        static_assert(sizeof out.color == sizeof in.color);
        std::memcpy(out.color.data(), &in.color, sizeof in.color);  // r in the first byte
    }
    mesh.indices = list.indices();
    mesh.MarkChanged();
}

void Clip(const UiClip& clip) {
    if (!clip.rectOn) {
        gpu::ClearScissor();
        return;
    }
    const UiRect& r = clip.rect;
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.xMax())),
              y1 = static_cast<int>(std::ceil(r.yMax()));
    gpu::SetScissor(x0, y0, x1 - x0, y1 - y0);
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

void UiGlRenderer::Render(const UiDrawList& list, int width, int height) {
    if (!ok() || list.commands().empty()) return;
    Fill(*mesh_, list);
    if (!mesh_->Bind()) return;
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (ShaderProgram* p : {ellipseProgram_.get(), program_.get()}) {
        p->Use();
        p->Set("uScreen", screen);
        p->Set("uTex", 0);
    }
    bool ellipse = false;  // program_ is in use
    for (const UiDrawCmd& cmd : list.commands()) {
        if (cmd.indexCount == 0 || !cmd.texture || !cmd.texture->Bind(0)) continue;
        Clip(cmd.clip);
        if (cmd.clip.ellipseOn != ellipse) {
            ellipse = cmd.clip.ellipseOn;
            (ellipse ? ellipseProgram_ : program_)->Use();
        }
        if (ellipse) {
            const UiRect& e = cmd.clip.ellipse;
            ellipseProgram_->Set("uEllipse",
                                 Vec4(e.center().x, e.center().y, e.w * 0.5f, e.h * 0.5f));
        }
        mesh_->DrawRange(cmd.firstIndex, cmd.indexCount);
    }
    gpu::ClearScissor();
    gpu::Unbind();
}

}  // namespace eng
