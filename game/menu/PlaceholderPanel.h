#pragma once
#include <functional>
#include <string_view>

namespace eng {
class Button;
class GameObject;
class Transform;
}  // namespace eng

/// A titled, empty screen with a close button: what the top bar opens for a screen that has not
/// moved into the menu yet. `full` covers the whole menu; otherwise it sits under the top bar.
eng::GameObject* BuildTitledPanel(eng::Transform* parent, std::string_view name,
                                  std::string_view title, std::string_view icon, bool full,
                                  std::function<void()> close);
