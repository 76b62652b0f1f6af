/*
 * Draws an on/off switch by giving one image its green sprite and the other its grey one.
 */
#include "game/menu/SettingsButtonsImages.h"

#include "engine/ui/Image.h"

void SettingsButtonsImages::Show(eng::Ref<eng::Image>& onImage, eng::Ref<eng::Image>& offImage,
                                 bool on) const {
    if (auto* i = onImage.Get()) i->sprite = on ? ONGreenSprite : ONGreySprite;
    if (auto* i = offImage.Get()) i->sprite = on ? OFFGreySprite : OFFGreenSprite;
}
