/*
 * Reports how far off the stand at a closed toll barrier is, and gets the ticket there. The
 * autopilot can ask for StopDistance through the function AttachTollPilot adds to stopsAhead,
 * while Update watches the toll panel and obtains the ticket by click or advert, crediting cash
 * when there are no adverts. The barrier's state ends the stop: once it is open, StopDistance
 * passes it over.
 */
#include "app/autopilot/TollPilot.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot/Autopilot.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/core/CashManager.h"
#include "game/level/LevelsManager.h"
#include "game/platform/Adverts.h"
#include "game/road/LevelLogics.h"
#include "game/road/TollBarrier.h"
#include "packages/vehicle/VehicleController.h"

namespace app {

LevelLogics* TollPilot::Logic() {
    // Found once, on the route controller it is built on: a search of the whole city cost a
    // frame of over a millisecond (and every frame, a third of a level's time).
    if (!looked_) {
        // Set even when nothing is found, so LevelsManager must exist by the first Update;
        // otherwise Update does nothing from then on.
        looked_ = true;
        logic_ = LevelsManager::ins ? LevelsManager::ins->gameObject()->GetComponent<LevelLogics>()
                                    : nullptr;
    }
    return logic_.Get();
}

float TollPilot::StopDistance() {
    Autopilot* ap = pilot.Get();
    eng::Scene* scene = gameObject()->scene();
    eng::GameObject* all = scene ? scene->Find("All TollPlaza") : nullptr;
    if (!ap || !ap->vehicle || !all) return -1;
    const eng::Transform* bus = ap->vehicle->transform();
    for (int i = 0; i < all->transform()->childCount(); ++i) {
        eng::Transform* plaza = all->transform()->GetChild(i);
        const auto* barrier = plaza->gameObject()->GetComponent<TollBarrier>();
        if (!plaza->gameObject()->activeInHierarchy() || !barrier || barrier->IsOpen()) continue;
        for (int k = 0; k < plaza->childCount(); ++k) {
            eng::Transform* area = plaza->GetChild(k);
            eng::Transform* stand = area->Find("Stand Point");
            const auto* box = area->gameObject()->GetComponent<eng::BoxCollider>();
            if (!stand || !box) continue;
            // In the area's frame the barrier line is z = 0 and the traffic it serves heads +z.
            const eng::Vec3 p = area->InverseTransformPoint(bus->position());
            if (glm::dot(bus->forward(), area->forward()) < 0.5f) continue;
            // Within half the box's width plus 2, not past the barrier line and no further back
            // than lookAhead: a box 8 wide accepts x from -6 to 6.
            if (std::fabs(p.x) > box->size().x / 2 + 2 || p.z > 0 || p.z < -lookAhead) continue;
            const float standZ = stand->localPosition().z;
            // A stand at z -3 and a bus at -40 give 37. A bus at -2, just past the stand, gets 0,
            // since a negative would read as nothing ahead.
            return std::max(0.0f, standZ - p.z);
        }
    }
    return -1;
}

void TollPilot::Update() {
    LevelLogics* logic = Logic();
    if (!logic || !logic->isActiveAndEnabled()) return;
    const eng::Animator* anim = logic->tollPlazaAnim.Get();
    const std::string plaza = anim ? anim->gameObject()->name() : std::string("?");
    // Handled before the checks below, which return once ticketBought is set and would leave the
    // watched advert unreported.
    if (watching_ && logic->ticketBought) {
        watching_ = false;
        advertAskedAt_ = -1;
        if (onWatchedAdvert) onWatchedAdvert(plaza);
    }
    // The ticket button is only clickable with more than 10 in the balance.
    const int32_t needed = std::max<int32_t>(11, logic->ticketCost);
    const bool adverts = Adverts::Current() != nullptr;
    if (!adverts && !logic->ticketBought && StopDistance() >= 0 &&
        CashManager::Balance() < needed && CashManager::ins) {
        // A ticket cost of 5 still needs 11: with 8 in the balance, 3 are credited.
        const int32_t lacking = needed - CashManager::Balance();
        CashManager::ins->AddCash(lacking);
        if (onTopUp) onTopUp(lacking);
    }
    eng::GameObject* panel = logic->tollPlazaCanvas.Get();
    if (!panel || !panel->activeSelf() || logic->ticketBought) return;
    if (adverts && CashManager::Balance() < needed) {
        WatchAdvert(*logic);
        return;
    }
    eng::Button* buy = logic->tollPlazaTicketButton.Get();
    if (!buy || !buy->interactable) return;
    buy->onClick.Invoke();
    // ticketBought is read again after the click, so a click that bought nothing is not reported.
    if (logic->ticketBought && onTicket) onTicket(plaza, logic->ticketCost);
}

void TollPilot::WatchAdvert(LevelLogics& logic) {
    // Long enough for a rewarded advert to run to its end before asking for another.
    constexpr float kAskAgainSeconds = 8;
    const float now = eng::Time::unscaledTime();
    // Asked at 100 s, it asks again from 108 s on. A negative advertAskedAt_ means no request is
    // pending, so the first goes out at once.
    if (advertAskedAt_ >= 0 && now - advertAskedAt_ < kAskAgainSeconds) return;
    advertAskedAt_ = now;
    watching_ = true;
    logic.BTNTollPlazaRewardAd();
}

TollPilot* AttachTollPilot(eng::Scene& scene, Autopilot& pilot) {
    (void)scene;
    auto* toll = pilot.gameObject()->AddComponent<TollPilot>();
    toll->pilot = &pilot;
    // The autopilot's list keeps the function, so it holds a Ref rather than the bare pointer: a
    // toll pilot that is gone then answers -1, nothing ahead.
    eng::Ref<TollPilot> ref(toll);
    pilot.stopsAhead.push_back([ref] {
        TollPilot* t = ref.Get();
        return t ? t->StopDistance() : -1.0f;
    });
    return toll;
}

}  // namespace app
