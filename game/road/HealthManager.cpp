/*
 * Keeps the health of the player bus and handles its breakdown and repair. Collision events feed
 * DeductPoints, which starts a routine that lowers the bar over several frames and calls Break
 * when health reaches zero. Break shows the crane panel and holds the bus; a repair by cash or
 * advert restores health, and CloseCranePanel releases the bus. Two values are kept: the fill
 * shown on the bar, which moves during a drop, and currentFillAmount, which changes when a drop
 * ends.
 */
#include "game/road/HealthManager.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/core/CashManager.h"
#include "game/core/Layers.h"
#include "game/platform/Adverts.h"
#include "game/road/AdvertNotice.h"
#include "game/road/CollisionsManager.h"
#include "game/road/FuelManager.h"
#include "game/road/ResetPosition.h"

void HealthManager::Start() {
    if (eng::GameObject* panel = craneCanvas.Get()) panel->SetActive(false);
}

void HealthManager::OnEnable() {
    // Both events are static and can outlive this object, so each subscription needs its match in
    // OnDisable.
    CollisionsManager::OnEnvCollision.Subscribe(this, &HealthManager::DeductPoints);
    CollisionsManager::OnPedestrianCollision.Subscribe(this, &HealthManager::DeductPoints);
}

void HealthManager::OnDisable() {
    CollisionsManager::OnEnvCollision.Unsubscribe(this, &HealthManager::DeductPoints);
    CollisionsManager::OnPedestrianCollision.Unsubscribe(this, &HealthManager::DeductPoints);
}

// Without a bar image the stored health stands in for the shown one, so HealthPercentAge still
// gives a usable value.
float HealthManager::Fill() const {
    const eng::Image* bar = fillBarImage.Get();
    return bar ? bar->fillAmount() : currentFillAmount;
}

void HealthManager::SetFill(float amount) {
    if (eng::Image* bar = fillBarImage.Get()) bar->SetFillAmount(amount);
}

float HealthManager::HealthPercentAge() const {
    return Fill() * 100.0f;
}

void HealthManager::DeductPoints(float points) {
    StartRoutine(UpdateFillBar(points));
}

eng::Routine HealthManager::UpdateFillBar(float dmg) {
    // Measured from the health before any drop still running, so overlapping hits do not add up:
    // the lower target is where the bar ends.
    const float target = std::clamp(currentFillAmount - dmg / 100.0f, 0.0f, 1.0f);
    while (Fill() > target) {
        // At a fillSpeed of 1 a whole bar takes one second, so a drop of 0.25 takes a quarter
        // second. The max keeps a long frame from going below the target.
        SetFill(std::max(target, Fill() - fillSpeed * eng::Time::deltaTime()));
        // With no bar SetFill does nothing and Fill never falls, so the loop has to end here; the
        // target is still stored below.
        if (!fillBarImage.Get()) break;
        co_await eng::NextFrame{};
    }
    currentFillAmount = target;
    if (target <= 0) Break();
}

void HealthManager::Break() {
    if (eng::GameObject* panel = craneCanvas.Get()) panel->SetActive(true);
    // The bus is found by tag, while CloseCranePanel frees the body on this behaviour's own
    // object, so the two must be the same object.
    eng::GameObject* bus = gameObject()->scene()->FindWithTag(tags::Player);
    eng::Rigidbody* body = bus ? bus->GetComponent<eng::Rigidbody>() : nullptr;
    if (!body) return;
    eng::log::Info("health: {} is broken down and held for the crane", bus->name());
    body->SetConstraints(eng::RigidbodyConstraints::FreezePosition);
}

// Checks the balance but takes no money: the listeners of OnRestoringHealth do that. A balance of
// exactly 2000 is enough. Health is restored before the event, so listeners already find IsBroken
// false.
void HealthManager::ResetHealth() {
    if (CashManager::Balance() >= kRestoreCost) {
        // Full sound again, unless an empty tank keeps the game muted.
        eng::AudioListener::volume = FuelManager::SoundVolumeInPlay();
        currentFillAmount = 1;
        SetFill(1);
        OnRestoringHealth.Invoke();
        return;
    }
    // Repeated presses while the message is up start no second timer.
    if (!IsRoutineRunning(_textSequence)) _textSequence = StartRoutine(IEInsufficientFunds());
}

eng::Routine HealthManager::IEInsufficientFunds() {
    if (eng::GameObject* text = InsufucentFundsText.Get()) text->SetActive(true);
    // Real time, so the message also goes away while game time is stopped.
    co_await eng::WaitForSecondsRealtime{2};
    if (eng::GameObject* text = InsufucentFundsText.Get()) text->SetActive(false);
    _textSequence = {};
}

void HealthManager::BTNRestoreHealthAd() {
    if (AdvertNotice* notice = advertNotice.Get())
        notice->Offer(RewardAdType::HealthZero);
    else
        Adverts::OfferRewardedAd(RewardAdType::HealthZero);
}

// Restores health as the cash repair does, but without raising OnRestoringHealth, whose listeners
// take the payment.
void HealthManager::RestoreHealthAfterWatchingAd() {
    eng::AudioListener::volume = FuelManager::SoundVolumeInPlay();
    currentFillAmount = 1;
    SetFill(1);
}

void HealthManager::CloseCranePanel() {
    if (eng::GameObject* panel = craneCanvas.Get()) panel->SetActive(false);
    const auto* crane = gameObject()->GetComponent<ResetPosition>();
    // The panel is already hidden here; only the release is skipped when the tank is empty.
    if (crane && crane->tankEmpty && crane->tankEmpty()) return;
    if (auto* body = gameObject()->GetComponent<eng::Rigidbody>())
        body->SetConstraints(eng::RigidbodyConstraints::None);
}

void HealthManager::RefilHealthBar() {
    SetFill(1);
}
