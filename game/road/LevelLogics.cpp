/*
 * Runs the stop, ticket and departure at a toll plaza. Waiting areas raise two static events: the
 * enter event, repeated while the bus is inside, leads to the hold and the ticket panel, and the
 * leave event resets the state for the next plaza. Cash and advert both go through GrantTicket,
 * which opens the barriers, and then release the bus. busStoppedInTrigger makes the offer happen
 * once per stop, and ticketBought tells the leave handler whether there are barriers to close.
 */
#include "game/road/LevelLogics.h"

#include "engine/anim/Animator.h"
#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/core/CashManager.h"
#include "game/core/LevelDataContainer.h"
#include "game/platform/Adverts.h"
#include "game/platform/Analytics.h"
#include "game/road/AdvertNotice.h"

namespace {

void Show(eng::Ref<eng::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
}

void ShowButton(eng::Ref<eng::Button>& b, bool shown) {
    if (auto* button = b.Get()) button->gameObject()->SetActive(shown);
}

}  // namespace

void LevelLogics::Awake() {
    // A container assigned beforehand is kept; the shared asset is only the fallback. Start reads
    // it without a check, so it must be set by then.
    if (!levelDataContainer) levelDataContainer = &eng::DataAssets::Get<LevelDataContainer>();
}

void LevelLogics::Start() {
    if (levelDataContainer->selectedLevel == 0) Show(tollPlazas, false);
    Show(tollPlazaCanvas, false);
    TollPlazaSettings();
}

void LevelLogics::OnEnable() {
    // The events are static and shared, so this object must unsubscribe in OnDisable or they would
    // keep calling it.
    TollPlazaTriggerEnter.Subscribe(this, &LevelLogics::OnStoppingNearTollPlaza);
    TollPlazaTriggerLeave.Subscribe(this, &LevelLogics::OnLeavingTollPlazaTrigger);
}

void LevelLogics::OnDisable() {
    TollPlazaTriggerEnter.Unsubscribe(this, &LevelLogics::OnStoppingNearTollPlaza);
    TollPlazaTriggerLeave.Unsubscribe(this, &LevelLogics::OnLeavingTollPlazaTrigger);
}

// Plazas are active only in Career mode and from selectedLevel 1 upwards; level 0 and the other
// modes run without them.
void LevelLogics::TollPlazaSettings() {
    eng::Scene* scene = gameObject()->scene();
    eng::GameObject* all = scene ? scene->Find("All TollPlaza") : nullptr;
    if (!all) return;
    all->SetActive(levelDataContainer->gameMode == GameMode::Career &&
                   levelDataContainer->selectedLevel > 0);
}

void LevelLogics::Hold() {
    if (auto* body = rb.Get()) body->SetConstraints(eng::RigidbodyConstraints::FreezePosition);
}

void LevelLogics::BTNUnFreezeRigidBody() {
    if (auto* body = rb.Get()) body->SetConstraints(eng::RigidbodyConstraints::None);
}

void LevelLogics::OnStoppingNearTollPlaza() {
    const eng::Rigidbody* body = rb.Get();
    // A bus rolling at walking pace (1 m/s and below) counts as stopped.
    if (!body || glm::length(body->velocity()) > 1 || busStoppedInTrigger) return;
    busStoppedInTrigger = true;
    Show(tollPlazaCanvas, true);
    ShowButton(tollPlazaTicketButton, true);
    ShowButton(restartLevelButton, true);
    if (auto* buy = tollPlazaTicketButton.Get()) {
        // The listener is added anew at each stop, so old ones are cleared first; otherwise one
        // click would buy several tickets.
        buy->onClick.RemoveAllListeners();
        eng::Ref<LevelLogics> self(this);
        buy->onClick.AddListener([self] {
            if (LevelLogics* l = self.Get()) l->BTN_BuyTollPlazaTicket();
        });
        // The button asks for more than 10 in the balance, whatever the ticket costs.
        buy->interactable = CashManager::Balance() > 10;
    }
    Hold();
}

// Shared by the cash and advert paths. It neither charges nor releases the bus; the callers do
// that. Setting ticketBought is what makes the leave handler close the barriers.
void LevelLogics::GrantTicket() {
    Show(tollPlazaCanvas, false);
    ShowButton(tollPlazaTicketButton, false);
    if (auto* buy = tollPlazaTicketButton.Get()) buy->onClick.RemoveAllListeners();
    if (auto* anim = tollPlazaAnim.Get()) anim->Play("OpenBarriers");
    ticketBought = true;
}

void LevelLogics::BTN_BuyTollPlazaTicket() {
    GrantTicket();
    if (CashManager::ins) CashManager::ins->FinePenalty(ticketCost);
    BTNUnFreezeRigidBody();
}

// The notice makes the offer when there is one, so it can tell the player why no advert opened;
// otherwise the request goes straight to Adverts.
void LevelLogics::BTNTollPlazaRewardAd() {
    if (AdvertNotice* n = advertNotice.Get())
        n->Offer(RewardAdType::TollPlaza);
    else
        Adverts::OfferRewardedAd(RewardAdType::TollPlaza);
}

// The free way through: the same ticket and release as a purchase, with no FinePenalty call.
void LevelLogics::TollPlazaRewardAd() {
    GrantTicket();
    BTNUnFreezeRigidBody();
}

void LevelLogics::OnLeavingTollPlazaTrigger() {
    if (!ticketBought) {
        // The barriers block the way, so a bus released without a ticket must be offered one
        // again when it stops at this plaza or the next; keeping the flag would lock them all.
        busStoppedInTrigger = false;
        return;
    }
    // Reached only with a ticket. Both flags are cleared so that the next plaza starts with a new
    // stop and a new ticket.
    if (auto* anim = tollPlazaAnim.Get()) anim->Play("CloseBarriers");
    busStoppedInTrigger = false;
    ticketBought = false;
    Analytics::LogEvent("Paying_For_TollPlaza_Ticket");
}
