/*
 * Remembers which GL context is current as a serial number, 0 meaning none; fresh serials start at
 * 1, so a real context never gets 0.
 */
#include "engine/render/detail/Gl.h"

#include "engine/log/Log.h"

namespace eng::gl {

namespace {
uint32_t current = 0;
uint32_t last = 0;
}  // namespace

uint32_t CurrentSerial() {
    return current;
}
void SetCurrentSerial(uint32_t serial) {
    current = serial;
}
uint32_t NextSerial() {
    return ++last;
}

bool CheckErrors(const char* where) {
    if (current == 0) return false;
    bool any = false;
    // Each glGetError call clears one flag, so loop until none remain.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        log::Error("GL error 0x{:x} in {}", static_cast<unsigned>(e), where);
        any = true;
    }
    return any;
}

}  // namespace eng::gl
