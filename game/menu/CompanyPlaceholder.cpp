/*
 * Builds the company panel by passing fixed texts and the close callback to BuildTitledPanel.
 */
#include "game/menu/CompanyPlaceholder.h"

#include "game/menu/PlaceholderPanel.h"

eng::GameObject* BuildCompanyPlaceholder(eng::Transform* parent, std::function<void()> close) {
    return BuildTitledPanel(parent, "Company Panel", "COMPANY PROFILE", "business", false,
                            std::move(close));
}
