#include "engine/ui/UiGlRenderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace eng {

namespace {

const char* kVertexBody = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShade;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vShade;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShade = aShade;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Per vertex: shade 0 texture x colour, 1 distance-field text (value in alpha).
const char* kFragmentBody = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vShade;
uniform sampler2D uTex;
uniform int uEllipseOn;
uniform vec4 uEllipse;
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
    if (uEllipseOn != 0) {
        vec2 p = (gl_FragCoord.xy - uEllipse.xy) / uEllipse.zw;
        float edge = (1.0 - length(p)) * min(uEllipse.z, uEllipse.w);
        c.w *= clamp(edge + 0.5, 0.0, 1.0);
    }
    if (c.w <= 0.0) discard;
    fragColor = c;
}
)";

unsigned Compile(GLenum type, const std::string& source) {
    const GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char logText[1024] = {};
        glGetShaderInfoLog(s, sizeof(logText), nullptr, logText);
        log::Error("ui: shader does not compile: {}", logText);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

UiGlRenderer::UiGlRenderer() {
    const std::string header = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
    const unsigned vs = Compile(GL_VERTEX_SHADER, header + kVertexBody);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, header + kFragmentBody);
    if (!vs || !fs) return;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        log::Error("ui: shader program does not link");
        glDeleteProgram(program_);
        program_ = 0;
        return;
    }
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uEllipse_ = glGetUniformLocation(program_, "uEllipse");
    uEllipseOn_ = glGetUniformLocation(program_, "uEllipseOn");
    uTex_ = glGetUniformLocation(program_, "uTex");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, shade)));
    glBindVertexArray(0);
}

UiGlRenderer::~UiGlRenderer() {
    for (auto& [serial, c] : textures_) glDeleteTextures(1, &c.id);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void UiGlRenderer::Abandon() {
    textures_.clear();
    program_ = vao_ = vbo_ = ebo_ = 0;
}

unsigned UiGlRenderer::TextureFor(const std::shared_ptr<UiTexture>& t) {
    if (t->external()) return t->externalGlId();
    Cached& c = textures_[t->serial()];
    if (c.id && c.revision == t->revision()) return c.id;
    const bool fresh = c.id == 0;
    if (fresh) {
        glGenTextures(1, &c.id);
        c.texture = t;
    }
    glBindTexture(GL_TEXTURE_2D, c.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool r8 = t->format() == UiTexture::Format::R8;
    const GLenum format = r8 ? GL_RED : GL_RGBA;
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, r8 ? GL_R8 : GL_RGBA8, t->width(), t->height(), 0, format,
                     GL_UNSIGNED_BYTE, t->pixels().data());
        const GLint filter = t->smooth() ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (r8) {
            // One channel reads as white with that alpha, for coverage and distance fields alike.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            for (int i = 0; i < 4; ++i)
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
        }
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width(), t->height(), format, GL_UNSIGNED_BYTE,
                        t->pixels().data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    c.revision = t->revision();
    return c.id;
}

void UiGlRenderer::PruneTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiGlRenderer::Render(const UiDrawList& list, int width, int height) {
    if (!program_ || list.commands().empty()) return;
    if (++frames_ % 120 == 0) PruneTextures();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    for (const UiDrawCmd& cmd : list.commands()) {
        if (cmd.indexCount == 0) continue;
        const unsigned id = cmd.texture ? TextureFor(cmd.texture) : 0;
        if (!id) continue;
        glBindTexture(GL_TEXTURE_2D, id);
        if (cmd.clip.rectOn) {
            const UiRect& r = cmd.clip.rect;
            const int x0 = static_cast<int>(std::floor(r.x)),
                      y0 = static_cast<int>(std::floor(r.y));
            const int x1 = static_cast<int>(std::ceil(r.xMax())),
                      y1 = static_cast<int>(std::ceil(r.yMax()));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUniform1i(uEllipseOn_, cmd.clip.ellipseOn ? 1 : 0);
        if (cmd.clip.ellipseOn) {
            const UiRect& e = cmd.clip.ellipse;
            glUniform4f(uEllipse_, e.center().x, e.center().y, e.w * 0.5f, e.h * 0.5f);
        }
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace eng
