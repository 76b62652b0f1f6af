#pragma once
#include <functional>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

/// The drivers screen as the top bar opens it until the real one is in the menu: an empty
/// titled panel whose close button runs `close`.
eng::GameObject* BuildDriversPlaceholder(eng::Transform* parent, std::function<void()> close);
