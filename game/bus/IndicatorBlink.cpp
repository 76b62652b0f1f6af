/*
 * Wraps a clock once per blink and sets the light's strength and the lamp's colour from the half
 * it is in.
 */
#include "game/bus/IndicatorBlink.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

bool IndicatorBlink::LitNow() const {
    return clock_ < period * 0.5f;
}

void IndicatorBlink::Update() {
    // With a period of 0.8 the lamp is lit until 0.4; the 0.05 floor keeps fmod from a zero
    // divisor.
    clock_ = std::fmod(clock_ + eng::Time::deltaTime(), std::max(0.05f, period));
    const bool on = LitNow();
    if (eng::Light* l = light.Get()) l->intensity = on ? intensity : 0.0f;
    if (lamp) lamp->color = on ? lit : dark;
}
