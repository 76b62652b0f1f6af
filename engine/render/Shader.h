#pragma once
// Private to engine/render: a linked GL program with cached uniform locations.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace eng {

class ShaderProgram {
public:
    /// Compiles and links in the current context; `vertex` and `fragment` are bodies without a
    /// #version line (the GLES 3.0-compatible subset: the right header is put in front). Vertex
    /// inputs aPos, aNormal, aUv and aColor read a Mesh's vertices. Logs errors; valid() then is
    /// false.
    ShaderProgram(const char* name, const char* vertex, const char* fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return id_ != 0; }
    void Use() const;
    int Location(const char* uniform);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, Vec2 v);
    void Set(const char* uniform, Vec3 v);
    void Set(const char* uniform, Vec4 v);
    void Set(const char* uniform, const Mat4& m);
    void Set(const char* uniform, const Mat3& m);
    void SetArray(const char* uniform, const Vec4* values, int count);

private:
    unsigned id_ = 0;
    uint32_t serial_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace eng
