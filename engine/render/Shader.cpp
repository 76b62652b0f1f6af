/*
 * Turns a pair of GLSL bodies into a linked GL program and feeds its uniforms. The constructor
 * compiles both stages, fixes the attribute slots and links; after a failure id_ is 0, which is
 * what valid() tests. The Set overloads and SetArray write to whichever program is current, so Use
 * has to come first, and they find their uniform through the cache in Location.
 */
#include "engine/render/Shader.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
#include "engine/render/detail/Gl.h"

namespace eng {

namespace {

GLuint Compile(const char* name, GLenum kind, const char* body) {
    // Desktop GL 3.3 core; the bodies avoid anything GLES 3.0 lacks, so a GLES context only
    // needs its own header with a default precision.
    const char* header =
        epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
    // GLSL wants #version ahead of any other code, so the header goes first. The string must
    // outlive `text` until glShaderSource has copied it.
    const std::string source = std::string(header) + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char logText[2048] = {};
        glGetShaderInfoLog(shader, sizeof logText, nullptr, logText);
        log::Error("shader '{}' ({}) does not compile: {}", name,
                   kind == GL_VERTEX_SHADER ? "vertex" : "fragment", logText);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertex, const char* fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    // One stage can fail alone, so the one that did compile is deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    id_ = glCreateProgram();
    serial_ = gl::CurrentSerial();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // Slots take effect at link time, so they are bound before glLinkProgram.
    glBindAttribLocation(id_, 0, "aPos");
    glBindAttribLocation(id_, 1, "aNormal");
    glBindAttribLocation(id_, 2, "aUv");
    glBindAttribLocation(id_, 3, "aColor");
    glLinkProgram(id_);
    // Still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char logText[2048] = {};
        glGetProgramInfoLog(id_, sizeof logText, nullptr, logText);
        log::Error("shader '{}' does not link: {}", name, logText);
        glDeleteProgram(id_);
        id_ = 0;
    }
}

ShaderProgram::~ShaderProgram() {
    // A program of a context that is gone went with it; its name may belong to another now.
    if (id_ && serial_ == gl::CurrentSerial()) glDeleteProgram(id_);
}

void ShaderProgram::Use() const {
    glUseProgram(id_);
}

// A missing uniform is cached as -1 too; GL ignores writes to location -1, so setting a uniform
// the program lacks does nothing.
int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void ShaderProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void ShaderProgram::Set(const char* u, Vec2 v) {
    glUniform2f(Location(u), v.x, v.y);
}
void ShaderProgram::Set(const char* u, Vec3 v) {
    glUniform3f(Location(u), v.x, v.y, v.z);
}
void ShaderProgram::Set(const char* u, Vec4 v) {
    glUniform4f(Location(u), v.x, v.y, v.z, v.w);
}
void ShaderProgram::Set(const char* u, const Mat4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* u, const Mat3& m) {
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
// `count` is in Vec4s, not floats.
void ShaderProgram::SetArray(const char* u, const Vec4* values, int count) {
    glUniform4fv(Location(u), count, glm::value_ptr(values[0]));
}

}  // namespace eng
