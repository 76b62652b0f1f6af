/*
 * Turns a bus entering a gift's trigger into two events for the counter, hides the gift
 * afterwards, and spins gift models while they are in view.
 */
#include "game/level/GiftCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/level/GiftCollectorUI.h"
#include "game/road/HealthManager.h"

void GiftCollector::OnTriggerEnter(eng::Collider& other) {
    if (oneTime || !gameObject()->activeSelf()) return;
    eng::GameObject* go = other.gameObject();
    if (!go || !go->GetComponent<HealthManager>()) return;
    eng::Transform* model = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
    // The position goes out first, because the burst played on the collected event starts at the
    // last position received.
    GiftCollectorUI::SetParticlePosition.Raise(model->position());
    if (GiftCollectorUI::OnGiftCollected.SubscriberCount() > 0)
        GiftCollectorUI::OnGiftCollected.Raise();
    gameObject()->SetActive(false);
    oneTime = true;
}

void GiftRotater::Update() {
    if (!_isVisible) return;
    transform()->Rotate(eng::Vec3(0, 0, _speed * eng::Time::deltaTime()));
}
