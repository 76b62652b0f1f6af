/*
 * Builds the garage panel through BuildTitledPanel, passing true where the company and drivers
 * panels pass false.
 */
#include "game/menu/GaragePlaceholder.h"

#include "game/menu/PlaceholderPanel.h"

eng::GameObject* BuildGaragePlaceholder(eng::Transform* parent, std::function<void()> close) {
    return BuildTitledPanel(parent, "Garage Panel", "GARAGE", "directions_bus", true,
                            std::move(close));
}
