#pragma once
#include <functional>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

/// The screens the top bar opens. Each fills the area under the top bar and carries a close
/// button in its corner that runs `close`; they are built with the menu, closed.

/// The drivers' cards, the route list and the collect button. Built with the menu (not on the
/// first press) so the route timers run from the menu's start and pay routes that ended while
/// the player was away.
eng::GameObject* BuildDriversPanel(eng::Transform* parent, std::function<void()> close);

/// The company name, the driver's name, the logo and the avatar.
eng::GameObject* BuildCompanyPanel(eng::Transform* parent, std::function<void()> close);

/// The garage showroom with its controls, over the whole menu.
eng::GameObject* BuildGaragePanel(eng::Transform* parent, std::function<void()> close);
