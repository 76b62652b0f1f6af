#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class GameObject;
class Image;
}  // namespace eng
class AdvertNotice;

/// On the player bus: the health bar and the zero-health crane panel. Other folders recognise the
/// player bus by this behaviour on a collider's object.
class HealthManager : public eng::Behaviour {
public:
    /// What a full repair costs.
    static constexpr int kRestoreCost = 2000;

    eng::Ref<eng::Image> fillBarImage;
    float fillSpeed = 1;
    /// Health after the last finished drop, 0..1.
    float currentFillAmount = 1;
    eng::Ref<eng::GameObject> craneCanvas;
    eng::Ref<eng::Button> restoreHealthWithCash;
    eng::Ref<eng::GameObject> InsufucentFundsText;
    /// The line under the advert button that says why no advert opened.
    eng::Ref<AdvertNotice> advertNotice;
    /// Raised after a repair that the balance covers; the scene charges, hides and releases.
    eng::SceneEvent<> OnRestoringHealth;

    void DeductPoints(float points);
    /// The displayed health, 0..100.
    float HealthPercentAge() const;
    /// True from the moment a drop reaches zero until health is restored.
    bool IsBroken() const { return currentFillAmount <= 0; }
    void ResetHealth();
    void BTNRestoreHealthAd();
    void RestoreHealthAfterWatchingAd();
    /// After a repair: hides the crane panel and releases the bus, unless its tank is empty too
    /// (then it stays held for the empty-tank panel).
    void CloseCranePanel();
    void RefilHealthBar();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Routine UpdateFillBar(float dmg);
    eng::Routine IEInsufficientFunds();
    float Fill() const;
    void SetFill(float amount);
    void Break();

    eng::RoutineHandle _textSequence;
};
