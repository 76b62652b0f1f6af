#pragma once
// Private to engine/render: the GL entry points come from
// libepoxy, which resolves them for whichever context (EGL or SDL's) is current.
#include <epoxy/gl.h>

#include <cstdint>

namespace eng::gl {

/// Serial of the GL context that is current now (0: none). Objects that cache GL names remember
/// the serial they uploaded under, so a texture shared across engine runs re-uploads in a new
/// context instead of using a dead name.
uint32_t CurrentSerial();
void SetCurrentSerial(uint32_t serial);
uint32_t NextSerial();

/// Logs pending GL errors with `where`; returns whether there were any.
bool CheckErrors(const char* where);

}  // namespace eng::gl
