#pragma once
#include <string_view>

namespace eng {

/// Implemented by components whose floats animation clips may drive (a constraint's weight, a
/// camera's field of view, a behaviour's own fields).
class AnimatedFloats {
public:
    virtual ~AnimatedFloats() = default;
    /// The float named `property`, or null when this component has none of that name. The
    /// pointer must stay valid as long as the component lives.
    virtual float* AnimatedFloat(std::string_view property) = 0;
};

}  // namespace eng
