#pragma once
// The toll plazas as the gameplay recipe builds them (both plazas, the panel, the toll logic and
// the traffic switch) around a stand-in bus: a floating box tagged "Player" with real physics,
// so its speed and path are exactly what the test gives it.
#include "engine/anim/AnimationSystem.h"
#include "engine/core/DataAssets.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Theme.h"
#include "game/city/CityMap.h"
#include "game/core/CashManager.h"
#include "game/core/Layers.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/platform/Analytics.h"
#include "game/road/LevelLogics.h"
#include "game/road/TollSetup.h"
#include "game/road/TrafficCheck.h"
#include "packages/analytics/EventLog.h"
#include "tests/support/Harness.h"

namespace test {

struct TollRig {
    Harness h;
    pkg::analytics::MemoryEventLog events;
    LevelDataContainer& catalogue = eng::DataAssets::Reset<LevelDataContainer>();
    eng::Rigidbody* bus = nullptr;
    LevelLogics* logic = nullptr;
    eng::GameObject* city = nullptr;
    eng::GameObject* village = nullptr;

    explicit TollRig(int32_t cash = 0, int level = 4) {
        h.engine().AddSystem<eng::PhysicsWorld>();
        h.engine().AddSystem<eng::AnimationSystem>();
        Analytics::Install(&events);
        eng::PlayerPrefs::SetInt(keys::totalCash, cash);
        catalogue.selectedLevel = level;
        catalogue.gameMode = GameMode::Career;
        h.Build([&](eng::Scene& s) {
            s.CreateObject("Ledger")->AddComponent<CashManager>();
            eng::GameObject* root = s.CreateObject("Player Bus");
            root->SetTag(tags::Player);
            bus = root->AddComponent<eng::Rigidbody>();
            bus->SetUseGravity(false);
            root->AddComponent<eng::BoxCollider>()->SetSize({2.5f, 3, 12});
            root->transform()->SetPosition({-1000, 1.5f, -1000});
            logic = BuildTolls({s, CityMap::First(), root, nullptr, nullptr});
            city = s.CreateObject("City Traffic");
            village = s.CreateObject("Village Traffic");
            auto* check = root->GetComponent<TrafficCheck>();
            check->_cityParent = city;
            check->_villageParent = village;
        });
        // The level start switches the toll logic on.
        logic->SetEnabled(true);
        h.Step(2);
    }
    ~TollRig() { Analytics::Install(nullptr); }
    TollRig(const TollRig&) = delete;
    TollRig& operator=(const TollRig&) = delete;

    eng::Transform* Plaza(int i) {
        return h.scene()
            .Find(CityMap::First().tollPlazas[static_cast<size_t>(i)].id, true)
            ->transform();
    }
    /// Puts the bus, heading for the barriers, `before` metres short of the barrier line of
    /// plaza `i` (its middle), in the lane of the traffic that faces the plaza's forward.
    void PlaceBefore(int i, float before, float speed = 0) {
        eng::Transform* area = Plaza(i)->Find("Waiting Area North");
        bus->transform()->SetPositionAndRotation(area->TransformPoint({3.5f, 1.5f, -before}),
                                                 area->rotation());
        bus->SetVelocity(area->forward() * speed);
    }
    /// Drives the bus along its heading at `speed` m/s for `seconds`.
    void Drive(float speed, float seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (!Held()) bus->SetVelocity(bus->transform()->forward() * speed);
            h.Step();
        }
    }
    bool Held() const {
        return eng::HasFlag(bus->constraints(), eng::RigidbodyConstraints::FreezePositionX);
    }
    bool PanelShown() const { return logic->tollPlazaCanvas->activeSelf(); }
    int Logged(const std::string& name) const {
        int n = 0;
        for (const auto& e : events.events) n += e == name;
        return n;
    }
};

}  // namespace test
