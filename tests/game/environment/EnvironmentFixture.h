/*
 * Boots the game without sound, starts the chosen level and normally presses its start button, so
 * that tests see the weather and sky of a running level. The sky helpers read the global
 * eng::Environment, so they need a skybox to be set already.
 */
#pragma once
// A career level in its real gameplay scene, started through its start screen.
#include <gtest/gtest.h>

#include "engine/core/DataAssets.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace envtest {

struct Play {
    // Members are built in this order: the driver needs the harness, and the catalogue is reset
    // before the constructor body starts a level from it.
    test::Harness h;
    test::UiDriver ui{h};
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();

    explicit Play(LevelChoice choice, bool pressStart = true) {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        StartLevel(h.engine(), choice);
        h.Step(2);
        if (pressStart) {
            EXPECT_TRUE(ui.Tap("Start Button"));
            h.Step(2);
        }
    }
    static float Exposure() { return eng::Environment::Get().skybox->GetFloat("_Exposure", -1); }
    static eng::Vec4 Tint() {
        return eng::Environment::Get().skybox->GetColor("_Tint", eng::Vec4(-1));
    }
};

// Turns an 8-bit grey into an opaque colour: 128 gives about 0.502 in each channel.
inline eng::Vec4 Grey(int v) {
    return eng::Vec4(eng::Vec3(static_cast<float>(v) / 255.0f), 1);
}

}  // namespace envtest
