/*
 * Advances an image's fill a little each frame.
 */
#include "game/menu/LoadingBarFill.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void LoadingBarFill::OnEnable() {
    if (auto* b = bar.Get()) b->SetFillAmount(0);
}

void LoadingBarFill::Update() {
    auto* b = bar.Get();
    if (!b) return;
    // A duration of 0 or less fills the bar in one update.
    const float step = seconds > 0 ? eng::Time::unscaledDeltaTime() / seconds : 1;
    b->SetFillAmount(std::min(1.0f, b->fillAmount() + step));
}
