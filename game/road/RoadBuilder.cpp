/*
 * Attaches the road behaviours to the bus and joins them to the HUD through button events and
 * callbacks. BuildRoad is the only entry point and runs once the bus, the HUD and, if there is
 * one, the tank exist. Button presses reach the behaviours through eng::Ref handles that are
 * checked at each call, so a press after the bus is gone does nothing. The water triggers are the
 * one part that sits on scene objects of their own, and they report back through the route redraw
 * callback.
 */
#include "game/road/RoadBuilder.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/city/CityMap.h"
#include "game/core/CashManager.h"
#include "game/core/Layers.h"
#include "game/road/AdvertNotice.h"
#include "game/road/CollisionsManager.h"
#include "game/road/DialogueManager.h"
#include "game/road/FuelManager.h"
#include "game/road/FuelRefillTrigger.h"
#include "game/road/HealthHud.h"
#include "game/road/HealthManager.h"
#include "game/road/ResetPosition.h"
#include "game/road/WaterPositionReset.h"

namespace {

// Each pool is a pair of parallel lists, so an opening line and its reply share an index. Add or
// remove entries in both lists together.
void SetRemarks(DialogueManager& d) {
    // The last pair of each pool is held back by the draw, so each pool ends with a spare.
    d.envDialogues.firstDialogue = {"Ouch! That was the bus!", "Mind the walls!",
                                    "Easy on the corners!", "Watch out!"};
    d.envDialogues.secondDialogue = {"The passengers felt that one.", "That will cost a repair.",
                                     "The bus is not a bulldozer.", "Keep it on the road."};
    d.pedestrianDialogues.firstDialogue = {"Look where you drive!", "Someone is on the road!",
                                           "Stop! People!", "Careful!"};
    d.pedestrianDialogues.secondDialogue = {"People walk here too.", "Slow down near the kerbs.",
                                            "That is a fine for you.", "Eyes on the road."};
    d.dialogueDisableTime = 1.5f;
}

// The repair runs in two stages: the pay button only asks for ResetHealth, and the charge and the
// closing of the panel hang on OnRestoringHealth.
void WireHealth(const RoadSetup& setup, eng::Transform* hud) {
    auto* health = setup.bus->AddComponent<HealthManager>();
    health->fillBarImage = BuildHealthBar(hud);
    eng::GameObject* canvas = eng::Theme::Get().MakeCanvas(setup.scene, "Road Canvas", 8);
    const CranePanel panel = BuildCranePanel(canvas->transform());
    health->craneCanvas = panel.screen;
    health->restoreHealthWithCash = panel.pay;
    health->InsufucentFundsText = panel.insufficientFunds;
    health->advertNotice = panel.advertNotice;
    eng::Ref<HealthManager> ref(health);
    panel.pay->onClick.AddPersistentListener([ref] {
        if (HealthManager* h = ref.Get()) h->ResetHealth();
    });
    panel.advert->onClick.AddPersistentListener([ref] {
        if (HealthManager* h = ref.Get()) h->BTNRestoreHealthAd();
    });
    // The repair is paid on the event, so a refused one charges nothing.
    health->OnRestoringHealth.AddPersistentListener([ref] {
        // With no CashManager the deduction is skipped, but the panel still closes below.
        if (CashManager* cash = CashManager::ins) cash->BTNCashDeduct(HealthManager::kRestoreCost);
        if (HealthManager* h = ref.Get()) h->CloseCranePanel();
    });
}

void WireCollisions(const RoadSetup& setup) {
    auto* collisions = setup.bus->AddComponent<CollisionsManager>();
    collisions->rb = setup.bus->GetComponent<eng::Rigidbody>();
    collisions->CollisionSound = eng::AudioClip::Load(eng::AssetPath("audio/crash.ogg"));
}

// Without a tank both callbacks stay empty. ResetPosition tests them before calling, so the crane
// then works anywhere and only a broken bus stays held.
void WireCraneToFuel(ResetPosition& crane, FuelManager* fuel) {
    if (!fuel) return;
    // The flag is read at each crane use rather than captured here, so it follows the bus in and
    // out of stations.
    crane.inFuelStation = [] { return FuelRefillTrigger::InFuelRefilTrigger; };
    eng::Ref<FuelManager> tank(fuel);
    crane.tankEmpty = [tank] {
        const FuelManager* f = tank.Get();
        // A tank that no longer exists counts as not empty, so it cannot keep the bus frozen.
        return f && f->IsEmpty();
    };
}

void WireCrane(const RoadSetup& setup, eng::Transform* hud) {
    auto* crane = setup.bus->AddComponent<ResetPosition>();
    // Both masks default to 0, and SamplePose needs them: one finds road under each end of the
    // bus, the other finds obstacles ahead.
    crane->roads = layers::Mask(layers::Road);
    crane->env = layers::Mask(layers::Environment);
    eng::Button* button = BuildCraneButton(hud);
    crane->button = button;
    eng::Ref<ResetPosition> ref(crane);
    button->onClick.AddPersistentListener([ref] {
        if (ResetPosition* c = ref.Get()) c->RestorePosition();
    });
    // Logging has a listener of its own, so a press is counted even when RestorePosition returns
    // early in a station.
    button->onClick.AddPersistentListener([ref] {
        if (ResetPosition* c = ref.Get()) c->BTNEventForRestoringPos();
    });
    WireCraneToFuel(*crane, setup.fuel);
}

void AddWaterReset(eng::GameObject* water, const RoadSetup& setup) {
    water->AddComponent<WaterPositionReset>()->onBusPutBack = setup.redrawRoute;
}

/// The pond has no water volume of its own in the city's colliders: a trigger over its bounds.
void BuildPondWater(const RoadSetup& setup) {
    for (const CityMap::Water& w : setup.map.water) {
        // The emptiness test must come before front(), which is undefined on an empty polygon.
        if (w.kind != "pond" || w.polygon.empty()) continue;
        eng::Vec2 lo = w.polygon.front(), hi = lo;
        // Corners (2, 3) and (10, 7) give a box centred on x 6, z 5 and sized 8 by 4; the map's y
        // is the world's z.
        for (eng::Vec2 p : w.polygon) lo = glm::min(lo, p), hi = glm::max(hi, p);
        eng::GameObject* pond = setup.scene.CreateObject("Pond Water");
        pond->SetLayer(layers::Water);
        auto* box = pond->AddComponent<eng::BoxCollider>();
        box->SetTrigger(true);
        // Two metres high around 0.5, the box spans heights -0.5 to 1.5.
        box->SetCenter({(lo.x + hi.x) / 2, 0.5f, (lo.y + hi.y) / 2});
        box->SetSize({hi.x - lo.x, 2.0f, hi.y - lo.y});
        AddWaterReset(pond, setup);
    }
}

}  // namespace

void BuildRoad(const RoadSetup& setup) {
    if (!setup.bus || !setup.hud) return;
    eng::Transform* hud = setup.hud->transform();
    WireCollisions(setup);
    WireHealth(setup, hud);
    WireCrane(setup, hud);
    // Hidden until the start button of a career level shows it: free rides have no remarks.
    eng::GameObject* remarks = setup.scene.CreateObject("Dialogue Manager");
    auto* dialogue = remarks->AddComponent<DialogueManager>();
    dialogue->dialogueText = BuildDialogueText(hud);
    SetRemarks(*dialogue);
    remarks->SetActive(false);
    // The river is looked up by name, so it has to be in the scene before this runs; a map without
    // one is simply passed over.
    if (eng::GameObject* river = setup.scene.Find("River Water")) AddWaterReset(river, setup);
    BuildPondWater(setup);
}
