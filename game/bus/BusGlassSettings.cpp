/*
 * Tints the glass material, adopting the current body's when none is set and keeping it
 * afterwards.
 */
#include "game/bus/BusGlassSettings.h"

#include "engine/render/Material.h"
#include "game/bus/PerBusBehaviour.h"

void BusGlassSettings::SetColor(eng::Vec4 color) {
    if (!glassMaterial && BusSpecificStuff::Ins)
        glassMaterial = BusSpecificStuff::Ins->GlassMaterial;
    if (glassMaterial) glassMaterial->color = color;
}
