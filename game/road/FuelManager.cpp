/*
 * Runs the tank as a coroutine that burns fuel tick by tick, updates the gauge and, once dry,
 * freezes the bus, mutes the listener and opens the empty-tank panel. Station events freeze a
 * stopped bus and open the refill panel. Paid and advert refills both go through Fill and then
 * KeepBurning, in that order, because the burning loop ends at once on a tank below 1.
 */
#include "game/road/FuelManager.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CashManager.h"
#include "game/platform/Adverts.h"
#include "game/platform/Analytics.h"
#include "game/road/AdvertNotice.h"
#include "game/road/HealthManager.h"

FuelManager* FuelManager::ins = nullptr;

namespace {

void Show(eng::Ref<eng::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
}

/// "30%": the whole part of the tank, rounded down.
std::string PercentText(float fuel) {
    // Rounding down means 0.5 left reads "0%", in step with IsEmpty, which counts anything under 1
    // as dry.
    return std::to_string(static_cast<int>(std::floor(fuel))) + "%";
}

}  // namespace

void FuelManager::Awake() {
    ins = this;
}

void FuelManager::OnDestroy() {
    // Leaves the pointer alone if another manager has taken it over since.
    if (ins == this) ins = nullptr;
}

void FuelManager::Start() {
    Show(fuelFinishedCanvas, false);
    Show(fuelRefilCanvas, false);
    _fuelDecrease = StartRoutine(IEFuelDecreaser());
}

void FuelManager::OnEnable() {
    OnFuelStation.Subscribe(this, &FuelManager::StandingOnFuelStation);
    LeavingFuelStation.Subscribe(this, &FuelManager::LeavingFuelStationTrigger);
}

void FuelManager::OnDisable() {
    OnFuelStation.Unsubscribe(this, &FuelManager::StandingOnFuelStation);
    LeavingFuelStation.Unsubscribe(this, &FuelManager::LeavingFuelStationTrigger);
}

float FuelManager::BusSpeed() const {
    const eng::Rigidbody* body = busRB.Get();
    return body ? glm::length(body->velocity()) : 0.0f;
}

void FuelManager::Hold() {
    if (auto* body = busRB.Get()) body->SetConstraints(eng::RigidbodyConstraints::FreezePosition);
}

void FuelManager::UnFreezeRigidBody() {
    auto* body = busRB.Get();
    if (!body) return;
    // Health is looked up on the body's own object; a bus without a HealthManager is simply
    // released.
    const auto* health = body->gameObject()->GetComponent<HealthManager>();
    if (health && health->IsBroken()) return;
    body->SetConstraints(eng::RigidbodyConstraints::None);
}

float FuelManager::SoundVolumeInPlay() {
    // With no fuel logic awake there is no tank to be dry, so the volume is full.
    return ins && ins->IsEmpty() ? 0.0f : 1.0f;
}

void FuelManager::ShowTank() {
    if (auto* bar = _fuelBar.Get()) bar->SetFillAmount(_fuelAmount / 100);
    if (auto* text = fuelAmountText.Get()) text->text = PercentText(_fuelAmount);
}

void FuelManager::SetStartingFuel(float startingFuel) {
    eng::log::Info("setting starting fuel {}", startingFuel);
    _fuelAmount = startingFuel;
    // The colour follows at the next tick of the burning sequence.
    ShowTank();
}

eng::Vec4 FuelManager::BandColor(float fuel) const {
    // Bands are tested from the top, so a shared limit belongs to the higher one: with the
    // defaults 60 is green, 59.5 and 40 are yellow, and 39.5 is red.
    if (fuel >= _mediumFuelLimit && fuel <= _upperFuelLimit) return {0, 1, 0, 1};
    if (fuel >= _lowerFuelLimit && fuel <= _mediumFuelLimit)
        return {1, 235.0f / 255, 4.0f / 255, 1};
    return {1, 0, 0, 1};
}

void FuelManager::SetFuelColors(eng::Vec4 color) {
    if (auto* logo = _fuelLogo.Get()) logo->color = color;
    if (auto* bar = _fuelBar.Get()) bar->color = color;
}

eng::Routine FuelManager::IEFuelDecreaser() {
    // With the defaults a full tank lasts 199 burning ticks: 198 bring it to 1, which still
    // passes, and the next leaves 0.5 and ends the loop.
    while (_fuelAmount >= 1) {
        co_await eng::WaitForSeconds{_tickDelay};
        // Speed is sampled once at the end of each tick, so a bus standing at that moment burns
        // nothing for the whole tick.
        if (BusSpeed() > 1) {
            _fuelAmount -= _fuelDecreaseAmount;
            ShowTank();
        }
        // Done on standing ticks too, so a level set from outside gets its colour without the bus
        // moving.
        SetFuelColors(BandColor(_fuelAmount));
        co_await eng::NextFrame{};
    }
    // Dry: the bus stands where it is, silent, until the player pays.
    if (auto* bar = _fuelBar.Get()) bar->SetFillAmount(0);
    if (auto* text = fuelAmountText.Get()) text->text = PercentText(_fuelAmount);
    Hold();
    Show(fuelFinishedCanvas, true);
    // The listener volume is static, so it outlasts this routine and stays at 0 until something
    // sets it again, as Fill does.
    eng::AudioListener::volume = 0;
    _fuelDecrease = {};
}

void FuelManager::StandingOnFuelStation() {
    // A tank above 90 gets no offer, and the bus is not held.
    if (_fuelAmount > 90) return;
    // The event can come repeatedly while the bus is inside. oneTime keeps a closed panel from
    // reopening, and the bus from being held again, until it has left the station.
    if (BusSpeed() < 1 && !oneTime) {
        Hold();
        Show(fuelRefilCanvas, true);
        oneTime = true;
        Analytics::LogEvent("Player_Has_Entered_Fuel_Station");
    }
}

void FuelManager::LeavingFuelStationTrigger() {
    oneTime = false;
}

void FuelManager::Fill() {
    eng::AudioListener::volume = 1;
    _fuelAmount = 100;
    if (auto* bar = _fuelBar.Get()) bar->SetFillAmount(1);
    if (auto* text = fuelAmountText.Get()) text->text = "100%";
    UnFreezeRigidBody();
}

void FuelManager::KeepBurning() {
    // After an empty tank the sequence has ended; a refill at a station finds it still running.
    if (!IsRoutineRunning(_fuelDecrease)) _fuelDecrease = StartRoutine(IEFuelDecreaser());
}

void FuelManager::RefilFuel() {
    // Having exactly the price is enough. The balance is only read here; the charge is left to the
    // listeners of OnFundsAvailable.
    if (CashManager::Balance() >= fuelRefillCash) {
        Fill();
        OnFundsAvailable.Invoke();
        KeepBurning();
        return;
    }
    // Further presses while the line is up are ignored, so they neither extend it nor start a
    // second timer.
    if (!_textSequence) _textSequence = StartRoutine(IEActivateLowCashText());
}

void FuelManager::RefillAfterWatchingAd() {
    Fill();
    Show(fuelRefilCanvas, false);
    Show(fuelFinishedCanvas, false);
    KeepBurning();
}

eng::Routine FuelManager::IEActivateLowCashText() {
    Show(InsufucentFundsText, true);
    co_await eng::WaitForSecondsRealtime{2};
    Show(InsufucentFundsText, false);
    // Clearing the handle lets the next press without enough cash show the line again.
    _textSequence = {};
}

void FuelManager::OfferAdvert(eng::Ref<AdvertNotice>& notice, RewardAdType type) {
    // Without a notice the advert is still requested, but the player is not told why none opened.
    if (AdvertNotice* n = notice.Get())
        n->Offer(type);
    else
        Adverts::OfferRewardedAd(type);
}

void FuelManager::BTNFuelStationAd() {
    OfferAdvert(stationAdvertNotice, RewardAdType::FuelStation);
}

void FuelManager::BTNFuelFinishedAd() {
    OfferAdvert(emptyAdvertNotice, RewardAdType::FuelFinished);
}

void FuelManager::RefillingFuelInFuelStation() {
    Analytics::LogEvent("Paying_For_Fuel_At_Fuel_Station");
}
