/*
 * Hides the rectangle banner on disable, provided an adverts object currently exists.
 */
#include "game/menu/GarageUIDisabled.h"

#include "engine/log/Log.h"
#include "game/platform/Adverts.h"

void GarageUIDisabled::OnDisable() {
    eng::log::Info("sss");
    if (auto* ads = Adverts::Current()) ads->HideRecBanner();
}
