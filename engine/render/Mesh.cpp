/*
 * Holds triangle geometry in CPU arrays and mirrors it into GL buffers on demand. Append and
 * MarkChanged clear uploaded_, and the next Bind copies the arrays over before DrawRange draws
 * from them. The GL names belong to the context whose serial is in serial_, so Bind makes new ones
 * when another context is current. Code that edits vertices or indices directly has to call
 * MarkChanged, or the old bounds and buffers stay in use.
 */
#include "engine/render/Mesh.h"

#include <cstddef>

#include "engine/render/detail/Gl.h"

namespace eng {

Bounds Bounds::Transformed(const Mat4& m) const {
    if (empty()) return Bounds{};
    // The box's centre moves with the matrix and its half size grows by the absolute rotated
    // axes: the same box as the eight moved corners give, at a third of the work (every moving
    // renderer's bounds are redone each frame it moves).
    const Vec3 centre = (min + max) * 0.5f;
    const Vec3 half = (max - min) * 0.5f;
    const Vec3 c = Vec3(m * Vec4(centre, 1));
    // A half size of (2, 1, 1) turned 90 degrees about Y becomes (1, 1, 2).
    const Vec3 h = glm::abs(Vec3(m[0])) * half.x + glm::abs(Vec3(m[1])) * half.y +
                   glm::abs(Vec3(m[2])) * half.z;
    Bounds out;
    out.min = c - h;
    out.max = c + h;
    return out;
}

Mesh::~Mesh() {
    // In another context the same numbers may name different objects, so they are deleted only
    // while their own context is current.
    if (vao_ && serial_ == gl::CurrentSerial()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
    }
}

void Mesh::MarkChanged() {
    bounds_ = Bounds{};
    for (const Vertex& v : vertices) bounds_.Add(v.position);
    uploaded_ = false;
}

void Mesh::Append(const Mesh& other, const Mat4& m, Vec4 tint) {
    // The inverse transpose keeps normals perpendicular to their surface when the matrix scales
    // unevenly.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(m)));
    // Taken before any vertex is added, since it shifts the appended indices: with 24 vertices
    // already here, the other mesh's index 5 becomes 29.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.reserve(vertices.size() + other.vertices.size());
    for (Vertex v : other.vertices) {
        v.position = Vec3(m * Vec4(v.position, 1));
        v.normal = glm::normalize(normalMatrix * v.normal);
        for (int c = 0; c < 4; ++c)
            v.color[static_cast<size_t>(c)] = static_cast<uint8_t>(
                glm::clamp(v.color[static_cast<size_t>(c)] * tint[c], 0.0f, 255.0f));
        vertices.push_back(v);
        bounds_.Add(v.position);
    }
    indices.reserve(indices.size() + other.indices.size());
    for (uint32_t i : other.indices) indices.push_back(base + i);
    uploaded_ = false;
}

bool Mesh::Bind() {
    if (gl::CurrentSerial() == 0 || indices.empty()) return false;
    if (serial_ != gl::CurrentSerial()) {
        // The old names mean nothing in this context, so they are dropped without deleting; zero
        // capacities make the upload below allocate storage in the new buffers.
        vao_ = vbo_ = ibo_ = 0;
        vboCapacity_ = iboCapacity_ = 0;
        serial_ = gl::CurrentSerial();
        uploaded_ = false;
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The vertex array records this binding, so it must already be bound. Binding the array
        // later brings the index buffer back, which is why the upload rebinds only the vertex
        // buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        // Normalised, so a byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
    } else {
        glBindVertexArray(vao_);
    }
    if (!uploaded_) {
        const size_t vbytes = vertices.size() * sizeof(Vertex);
        const size_t ibytes = indices.size() * sizeof(uint32_t);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // Growing buffers are reallocated; same-size updates (particles) reuse the storage.
        if (vbytes > vboCapacity_) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), vertices.data(),
                         GL_DYNAMIC_DRAW);
            vboCapacity_ = vbytes;
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
        }
        if (ibytes > iboCapacity_) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), indices.data(),
                         GL_DYNAMIC_DRAW);
            iboCapacity_ = ibytes;
        } else {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes),
                            indices.data());
        }
        uploaded_ = true;
    }
    return true;
}

void Mesh::DrawRange(size_t firstIndex, size_t indexCount) const {
    // With an index buffer bound, the last argument is a byte offset: firstIndex 6 gives 24. Bind
    // must have succeeded first, with its vertex array still bound.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
}

}  // namespace eng
