#pragma once
// The fuel logic as the gameplay recipe builds it (the city's six stations, the gauge, both
// panels, the charge after a refill) around a stand-in bus: a floating box tagged "Player" with
// real physics, so its speed is exactly what the test gives it.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/city/CityMap.h"
#include "game/core/CashManager.h"
#include "game/core/Layers.h"
#include "game/core/PrefKeys.h"
#include "game/platform/Analytics.h"
#include "game/road/FuelManager.h"
#include "game/road/FuelRefillTrigger.h"
#include "game/road/FuelSetup.h"
#include "game/road/FuelStations.h"
#include "packages/analytics/EventLog.h"
#include "tests/support/Harness.h"

namespace test {

struct FuelRig {
    Harness h;
    pkg::analytics::MemoryEventLog events;
    eng::Rigidbody* bus = nullptr;
    FuelManager* fuel = nullptr;

    explicit FuelRig(int32_t cash = 0) {
        h.engine().AddSystem<eng::PhysicsWorld>();
        Analytics::Install(&events);
        eng::PlayerPrefs::SetInt(keys::totalCash, cash);
        eng::AudioListener::volume = 1;
        h.Build([&](eng::Scene& s) {
            s.CreateObject("Ledger")->AddComponent<CashManager>();
            eng::GameObject* canvas = eng::Theme::Get().MakeCanvas(s, "Gameplay Canvas");
            eng::CreateUiObject(s, "HUD", canvas->transform());
            eng::GameObject* root = s.CreateObject("Player Bus");
            root->SetTag(tags::Player);
            bus = root->AddComponent<eng::Rigidbody>();
            bus->SetUseGravity(false);
            root->AddComponent<eng::BoxCollider>()->SetSize({2.5f, 3, 12});
            // Away from every station.
            root->transform()->SetPosition({-1000, 1.5f, -1000});
            BuildFuel(s, CityMap::First(), root);
        });
        fuel = FuelManager::ins;
        // The cases count in half a percent a tick, the tank's own rate.
        EXPECT_FLOAT_EQ(fuel->_fuelDecreaseAmount, 0.5f);
        // Half a tick in: every window of whole ticks below then holds its ticks well inside.
        h.Step(30);
    }
    ~FuelRig() { Analytics::Install(nullptr); }
    FuelRig(const FuelRig&) = delete;
    FuelRig& operator=(const FuelRig&) = delete;

    /// Runs `ticks` consumption ticks with the bus moving at `speed` m/s along x. A tick is
    /// the delay plus the one frame the sequence waits after it.
    void Drive(float speed, int ticks = 1) {
        const int frames = ticks * (static_cast<int>(fuel->_tickDelay * 60 + 0.5f) + 1);
        for (int i = 0; i < frames; ++i) {
            if (!Held()) bus->SetVelocity({speed, 0, 0});
            h.Step();
        }
    }
    bool Held() const {
        return eng::HasFlag(bus->constraints(), eng::RigidbodyConstraints::FreezePositionX);
    }
    std::string Text() const { return fuel->fuelAmountText->text; }
    float Bar() const { return fuel->_fuelBar->fillAmount(); }
    bool StationPanel() const { return fuel->fuelRefilCanvas->activeSelf(); }
    bool EmptyPanel() const { return fuel->fuelFinishedCanvas->activeSelf(); }
    bool LowCashShown() const { return fuel->InsufucentFundsText->activeSelf(); }
    /// Puts the bus, standing still, on a station's pull-in (or just past its end).
    void ParkAt(int station, float beyond = 0) {
        eng::Transform* point = h.scene()
                                    .Find(CityMap::First().fuelStations[station].id)
                                    ->transform()
                                    ->Find("Fuel Point");
        bus->transform()->SetPositionAndRotation(
            point->position() + eng::Vec3(0, 1.5f, 0) + point->forward() * beyond,
            point->rotation());
        bus->SetVelocity(eng::Vec3(0));
    }
    void Press(eng::Ref<eng::Button>& b) { b->onClick.Invoke(); }
};

}  // namespace test
