#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Button;
class GameObject;
class Rigidbody;
}  // namespace eng
class LevelDataContainer;

/// The toll logic of a play: a bus that comes to rest in a plaza's waiting area is held and
/// offered a ticket (cash or an advert) on the toll panel; the ticket opens that plaza's barriers,
/// and driving out of the waiting area closes them behind the bus. It lives on the route
/// controller's object and stays idle until the level start enables it.
class AdvertNotice;

class LevelLogics : public eng::Behaviour {
public:
    /// A waiting area raises these while the bus is inside (every physics step) / as it leaves.
    using TollPlazaEnter = eng::Event<>;
    using TollPlazaLeave = eng::Event<>;
    static inline TollPlazaEnter TollPlazaTriggerEnter;
    static inline TollPlazaLeave TollPlazaTriggerLeave;

    LevelDataContainer* levelDataContainer = nullptr;
    int32_t ticketCost = 10;
    eng::Ref<eng::GameObject> tollPlazas;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::GameObject> tollPlazaCanvas;
    eng::Ref<eng::Button> tollPlazaTicketButton;
    eng::Ref<eng::Button> restartLevelButton;
    /// Tells the player why the advert button opened nothing or paid nothing.
    eng::Ref<AdvertNotice> advertNotice;
    /// The barriers of the plaza the bus last entered (set by its waiting area).
    eng::Ref<eng::Animator> tollPlazaAnim;
    bool busStoppedInTrigger = false;
    bool ticketBought = false;

    void TollPlazaSettings();
    void OnStoppingNearTollPlaza();
    void OnLeavingTollPlazaTrigger();
    void BTN_BuyTollPlazaTicket();
    void BTNTollPlazaRewardAd();
    void TollPlazaRewardAd();
    void BTNUnFreezeRigidBody();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void GrantTicket();
    void Hold();
};
