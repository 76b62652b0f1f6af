// The city's fuel stations as built objects, and the fuel logic in the real gameplay scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/DataAssets.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "tests/game/road/FuelFixture.h"

namespace {

bool Inside(const eng::Transform& station, const eng::BoxCollider& box, eng::Vec3 world) {
    const eng::Vec3 local = station.InverseTransformPoint(world) - box.center();
    const eng::Vec3 half = box.size() / 2.0f;
    return std::fabs(local.x) <= half.x && std::fabs(local.z) <= half.z;
}

TEST(FuelStations, EachStationHasItsTriggerAndAPullInOnItsOwnKerbLane) {
    test::FuelRig rig;
    const CityMap& map = CityMap::First();
    ASSERT_EQ(map.fuelStations.size(), 6u);
    for (const CityMap::Place& place : map.fuelStations) {
        SCOPED_TRACE(place.id);
        eng::GameObject* station = rig.h.scene().Find(place.id);
        ASSERT_NE(station, nullptr);
        auto* box = station->GetComponent<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_NE(station->GetComponent<FuelRefillTrigger>(), nullptr);
        EXPECT_NE(station->transform()->Find("Station"), nullptr) << "the canopy and pumps";
        eng::Transform* point = station->transform()->Find("Fuel Point");
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(Inside(*station->transform(), *box, point->position()));
        // On the road, on the station's side of it, between the centre line and the kerb.
        const FuelStationLayout l = LayOutFuelStation(map, place);
        const float x = point->localPosition().x;
        // Both limits are in the station's own x. Together they take up 1.5 + 1.2 = 2.7 m, so the
        // check that the kerb is over 3 m from the centre line guarantees there is room between
        // them.
        EXPECT_GT(x, l.roadCentre + 1.5f);
        EXPECT_LT(x, l.kerb - 1.2f);
        EXPECT_GT(l.kerb, l.roadCentre + 3) << "the nearest road is the station's own";
    }
}

TEST(FuelStations, NoBusStopBayStandsInAStationTrigger) {
    // A bus at a stop with a part-empty tank would be held twice, by the stop and the station.
    test::FuelRig rig;
    const CityMap& map = CityMap::First();
    for (const CityMap::Place& place : map.fuelStations) {
        eng::GameObject* station = rig.h.scene().Find(place.id);
        auto* box = station->GetComponent<eng::BoxCollider>();
        for (const CityMap::Place& stop : map.stops) {
            const eng::Quat heading = eng::math::Euler(0, stop.heading, 0);
            for (float along : {-7.5f, 0.0f, 7.5f}) {
                const eng::Vec3 bay = stop.position + heading * eng::Vec3(-4, 0, along);
                EXPECT_FALSE(Inside(*station->transform(), *box, bay))
                    << place.id << " " << stop.id;
            }
        }
    }
}

struct Boot {
    test::Harness h;
    Boot() {
        // Level data is a shared asset, so it is reset before booting. Otherwise the level chosen
        // by an earlier case could still be in it.
        eng::DataAssets::Reset<LevelDataContainer>();
        BootGame(h.engine(), nullptr, eng::AudioOutput::Null);
    }
};

TEST(FuelStations, LevelTwelveStartsWithThirtyAndTheOthersWithAFullTank) {
    struct Case {
        LevelChoice choice;
        float fuel;
        const char* text;
    };
    // Career levels are counted from zero, so Career(11) is level twelve and Career(10) the one
    // before it, which shows the low start belongs to that level alone.
    for (const Case c :
         {Case{LevelChoice::Career(11), 30, "30%"}, Case{LevelChoice::Career(10), 100, "100%"},
          Case{LevelChoice::FreeRide(), 100, "100%"}}) {
        SCOPED_TRACE(c.choice.level);
        Boot b;
        // StartPress::Now is passed here, and the two steps after it let the scene come up before
        // the manager is read.
        ASSERT_TRUE(StartLevel(b.h.engine(), c.choice, StartPress::Now));
        b.h.Step(2);
        FuelManager* fuel = FuelManager::ins;
        ASSERT_NE(fuel, nullptr);
        EXPECT_TRUE(fuel->isActiveAndEnabled());
        EXPECT_FLOAT_EQ(fuel->_fuelAmount, c.fuel);
        EXPECT_EQ(fuel->fuelAmountText->text, c.text);
        EXPECT_EQ(b.h.scene().Find("Fuel Stations")->transform()->childCount(), 6);
        EXPECT_NE(fuel->busRB.Get(), nullptr);
    }
}

}  // namespace
