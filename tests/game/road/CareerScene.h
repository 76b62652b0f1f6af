/*
 * Boots the game without audio output, starts the chosen career level and taps its start button,
 * so a test begins with the drive under way. The accessors look the bus up by its tag on each
 * call, so they follow whatever the scene currently holds.
 */
#pragma once
// A career level in the real gameplay scene, started through its start screen.
#include <gtest/gtest.h>

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/LevelsManager.h"
#include "game/level/StartLevel.h"
#include "game/road/HealthManager.h"
#include "game/scenes/GameBoot.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace test {

struct CareerScene {
    Harness h;
    UiDriver ui{h};
    // Initialised before the constructor body, so the catalogue is reset before the game boots.
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();

    explicit CareerScene(int level = 1) {
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
        StartLevel(h.engine(), LevelChoice::Career(level));
        h.Step(2);
        EXPECT_TRUE(ui.Tap("Start Button"));
        h.Step(2);
    }
    eng::GameObject* Bus() { return h.scene().FindWithTag("Player"); }
    HealthManager& Health() { return *Bus()->GetComponent<HealthManager>(); }
    eng::Rigidbody& Body() { return *Bus()->GetComponent<eng::Rigidbody>(); }
    bool Shown(const char* name) {
        // An object that is not found counts as not shown, as does one that is inactive itself or
        // through a parent.
        eng::GameObject* go = h.scene().Find(name, true);
        return go && go->activeInHierarchy();
    }
    bool Held() { return Body().constraints() != eng::RigidbodyConstraints::None; }
};

}  // namespace test
