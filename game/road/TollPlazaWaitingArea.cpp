/*
 * Turns the trigger's physics callbacks into toll events. Entering hands LevelLogics this plaza's
 * animator, staying raises the enter event repeatedly, and exiting raises the leave event.
 */
#include "game/road/TollPlazaWaitingArea.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/road/LevelLogics.h"

bool TollPlazaWaitingArea::IsPlayer(const eng::Collider& other) const {
    return other.gameObject() && other.gameObject()->CompareTag(playerTag);
}

bool TollPlazaWaitingArea::FacesBarriers(const eng::Collider& other) const {
    const eng::Rigidbody* body = other.attachedRigidbody();
    const eng::Transform* bus = body ? body->transform() : other.transform();
    // A positive dot product means the headings differ by less than 90 degrees; a bus exactly
    // side-on does not count.
    return glm::dot(bus->forward(), transform()->forward()) > 0;
}

void TollPlazaWaitingArea::OnTriggerEnter(eng::Collider& other) {
    if (!IsPlayer(other) || !FacesBarriers(other)) return;
    LevelLogics* logic = gameObject()->scene()->FindObjectOfType<LevelLogics>(true);
    if (!logic) return;
    logic->tollPlazaAnim = gameObject()->GetComponentInParent<eng::Animator>();
}

void TollPlazaWaitingArea::OnTriggerStay(eng::Collider& other) {
    if (!IsPlayer(other) || !FacesBarriers(other)) return;
    LevelLogics::TollPlazaTriggerEnter.Raise();
}

void TollPlazaWaitingArea::OnTriggerExit(eng::Collider& other) {
    // Heading is not tested here, so a bus that turned round inside the area still raises the
    // leave event.
    if (!IsPlayer(other)) return;
    LevelLogics::TollPlazaTriggerLeave.Raise();
}
