#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

/// One side's indicator: the light it throws and the glowing lamp (flare) that shows it.
struct IndicatorLight {
    eng::Ref<eng::Light> Light;
    eng::Ref<eng::MeshRenderer> flare;
};
