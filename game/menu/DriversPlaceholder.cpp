/*
 * Builds the drivers panel by passing fixed texts and the close callback to BuildTitledPanel.
 */
#include "game/menu/DriversPlaceholder.h"

#include "game/menu/PlaceholderPanel.h"

eng::GameObject* BuildDriversPlaceholder(eng::Transform* parent, std::function<void()> close) {
    return BuildTitledPanel(parent, "Drivers Panel", "DRIVERS", "groups", false, std::move(close));
}
