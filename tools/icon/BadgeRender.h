#pragma once
#include <cstdint>
#include <vector>

/// The bus badge (tools/icon/BusBadge.h) rendered offscreen by the engine at `size` pixels
/// square: straight-alpha RGBA, rows from the top. Drawn four times larger and averaged down, so
/// the small sizes stay smooth. Empty when this machine has no offscreen GL.
std::vector<uint8_t> RenderBusBadge(int size);
