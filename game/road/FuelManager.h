#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/platform/Adverts.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Rigidbody;
class Text;
}  // namespace eng
class AdvertNotice;

/// The bus's tank, in percent: it burns while the bus moves, holds the bus and mutes the sound
/// when it runs dry, and holds the bus at a fuel station so the player can pay for a refill. It
/// shows the tank in the HUD gauge (bar, whole percent, logo colour by band). One per gameplay
/// scene.
class FuelManager : public eng::Behaviour {
public:
    /// A fuel station's trigger raises these while the bus is inside / as it leaves.
    using FuelRefillTrigger = eng::Event<>;
    using LeavingFuelRefillTrigger = eng::Event<>;
    static inline FuelRefillTrigger OnFuelStation;
    static inline LeavingFuelRefillTrigger LeavingFuelStation;
    /// The scene's fuel logic (set when it wakes), for the parts that must ask about the tank.
    static FuelManager* ins;

    float _fuelAmount = 100;
    eng::Ref<eng::Image> _fuelLogo;
    eng::Ref<eng::Image> _fuelBar;
    float _fuelDecreaseAmount = 0.5f;
    float _tickDelay = 1;
    eng::Ref<eng::Rigidbody> busRB;
    eng::Ref<eng::Text> fuelAmountText;
    int32_t fuelRefillCash = 30;
    eng::Ref<eng::GameObject> fuelFinishedCanvas;
    float _mediumFuelLimit = 60;
    float _lowerFuelLimit = 40;
    float _upperFuelLimit = 100;
    eng::Ref<eng::GameObject> fuelRefilCanvas;
    eng::RoutineHandle _fuelDecrease;
    eng::Ref<eng::Button> refilFuelButton, refilFuelStationButton;
    eng::Ref<eng::GameObject> InsufucentFundsText;
    eng::RoutineHandle _textSequence;
    /// Raised after every paid refill; the scene charges the price and closes the panels here.
    eng::SceneEvent<> OnFundsAvailable;
    bool oneTime = false;
    /// The lines under the two panels' advert buttons that say why no advert opened.
    eng::Ref<AdvertNotice> stationAdvertNotice, emptyAdvertNotice;

    void SetStartingFuel(float startingFuel);
    void RefilFuel();
    void BTNFuelStationAd();
    void BTNFuelFinishedAd();
    /// Releases the bus, unless it is broken down: zero health keeps it held for its own panel.
    void UnFreezeRigidBody();
    /// What the scene connects to the fuel rewards of a watched advert: a free refill to 100,
    /// the sound back, both panels closed, the bus released and burning again.
    void RefillAfterWatchingAd();
    void RefillingFuelInFuelStation();
    void SetFuelColors(eng::Vec4 color);
    void StandingOnFuelStation();
    void LeavingFuelStationTrigger();

    /// The tank has run dry: the bus is held until a refill. The recovery crane must not
    /// release a bus in this state.
    bool IsEmpty() const { return _fuelAmount < 1; }
    /// The listener volume while a level is played: silent while the scene's tank is dry (the
    /// empty-tank panel mutes the game until a refill), full otherwise.
    static float SoundVolumeInPlay();
    /// The colour of the band a tank level falls in (green, yellow, red).
    eng::Vec4 BandColor(float fuel) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    eng::Routine IEFuelDecreaser();
    eng::Routine IEActivateLowCashText();
    float BusSpeed() const;
    void Hold();
    void ShowTank();
    /// A full tank, the sound on and the bus released.
    void Fill();
    void KeepBurning();
    void OfferAdvert(eng::Ref<AdvertNotice>& notice, RewardAdType type);
};
