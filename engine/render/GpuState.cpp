/*
 * Small wrappers over GL state calls that do nothing while no context is recorded as current, so
 * callers can run without GL.
 */
#include "engine/render/GpuState.h"

#include <algorithm>

#include "engine/render/detail/Gl.h"

namespace eng::gpu {

void SetScissor(int x, int y, int width, int height) {
    if (gl::CurrentSerial() == 0) return;
    glEnable(GL_SCISSOR_TEST);
    // GL rejects negative sizes; 0 gives an empty rectangle.
    glScissor(x, y, std::max(0, width), std::max(0, height));
}

void ClearScissor() {
    if (gl::CurrentSerial() == 0) return;
    glDisable(GL_SCISSOR_TEST);
}

void Unbind() {
    if (gl::CurrentSerial() == 0) return;
    glBindVertexArray(0);
    glUseProgram(0);
}

void WaitIdle() {
    if (gl::CurrentSerial() == 0) return;
    glFinish();
}

}  // namespace eng::gpu
