#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UiTexture.h"

namespace eng {
class Image;
}

/// The settings panel's on/off art: the four switch images and the lit and grey looks of each.
struct SettingsButtonsImages {
    eng::Ref<eng::Image> MusicOnImage, SoundOnImage, MusicOFFImage, SoundOFFImage;
    eng::Sprite ONGreySprite, ONGreenSprite, OFFGreySprite, OFFGreenSprite;

    /// Lights the "on" or the "off" half of a switch and greys the other.
    void Show(eng::Ref<eng::Image>& onImage, eng::Ref<eng::Image>& offImage, bool on) const;
};
