/*
 * Creates the manager object in the scene, gives it an audio source, the body and vehicle
 * controller found on the bus root, and a press watcher that points back at it. Three buttons and
 * a hidden notice are then hung on the HUD, each button carrying a member function of the manager
 * as its click handler. The manager is wired before the HUD is looked up, so the early return
 * still hands back a connected one.
 */
#include "game/bus/TopBar.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/bus/DrivingControlPresses.h"
#include "game/bus/TopButtonsManager.h"
#include "packages/vehicle/VehicleController.h"

namespace {

using Style = eng::Theme::TextStyle;
using Handler = void (TopButtonsManager::*)();

eng::RectTransform* Rt(eng::GameObject* go) {
    return eng::RectTransform::Of(go);
}

// `x` is measured from the HUD's left edge. The callers step it by 130 (190, 320, 450), which
// leaves 20 between buttons 110 wide.
eng::Button* TopButton(eng::Transform* hud, TopButtonsManager& top, const char* name,
                       const char* icon, float x, Handler handler) {
    const eng::Theme& t = eng::Theme::Get();
    const float size = 110;
    eng::Button* b =
        t.MakeIconButton(hud, name, icon, t.palette.primary, t.palette.primaryDark, size);
    // In line with the pause button, between it and the level number in the middle.
    Rt(b->gameObject())->Place({0, 1}, {x, -41}, {size, size});
    // The reference is tested at each click, so a click that finds no manager does nothing.
    eng::Ref<TopButtonsManager> ref(&top);
    b->onClick.AddPersistentListener([ref, handler] {
        if (TopButtonsManager* m = ref.Get()) (m->*handler)();
    });
    return b;
}

eng::GameObject* RadioNotice(eng::Transform* hud) {
    const eng::Theme& t = eng::Theme::Get();
    eng::GameObject* notice =
        t.MakePanel(hud, "Radio Notice", {380, 76}, eng::Vec4(0.07f, 0.09f, 0.15f, 0.9f), 24);
    // Under the radio button, between the minimap and the timer.
    Rt(notice)->Place({0, 1}, {390, -160}, {380, 76});
    eng::Text* text =
        t.MakeLabel(notice->transform(), "Radio Notice Text", "No radio signal here", Style::Body);
    Rt(text->gameObject())->Stretch(16, 0, 16, 0);
    text->color = t.palette.textLight;
    text->raycastTarget = false;
    // Hidden until BTNWifi shows it; DisableWifitext hides it again two seconds later.
    notice->SetActive(false);
    return notice;
}

}  // namespace

TopButtonsManager* BuildTopBar(eng::Scene& scene, eng::GameObject* root) {
    eng::GameObject* go = scene.CreateObject("Top Buttons Manager");
    auto* source = go->AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    auto* top = go->AddComponent<TopButtonsManager>();
    auto* vc = root->GetComponent<pkg::vehicle::VehicleController>();
    top->rb = root->GetComponent<eng::Rigidbody>();
    top->vehicle = vc;
    top->_hydralicBreakAudioSource = source;
    auto* presses = go->AddComponent<DrivingControlPresses>();
    presses->vehicle = vc;
    presses->topButtons = top;

    eng::GameObject* hud = scene.Find("HUD", true);
    if (!hud) return top;
    eng::Transform* tr = hud->transform();
    TopButton(tr, *top, "Front Door Button", "door_front", 190, &TopButtonsManager::BTNDoor1);
    TopButton(tr, *top, "Rear Door Button", "door_back", 320, &TopButtonsManager::BTNDoor2);
    // The manager keeps this button because BTNWifi disables it while the notice is up; the door
    // buttons need no such handle.
    top->wifiButton = TopButton(tr, *top, "Radio Button", "wifi", 450, &TopButtonsManager::BTNWifi);
    top->wifitext = RadioNotice(tr);
    return top;
}
