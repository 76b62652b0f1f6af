/*
 * Reads named properties without inserting missing names; colours and floats have separate maps,
 * so one name can hold both.
 */
#include "engine/render/Material.h"

namespace eng {

Vec4 Material::GetColor(const std::string& name, Vec4 fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

}  // namespace eng
