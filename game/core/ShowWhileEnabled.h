#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Keeps `shown` active exactly while this behaviour's object is: a screen's 3D showroom (and
/// the camera in it) then only costs anything while the screen is open.
class ShowWhileEnabled : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> shown;

protected:
    void OnEnable() override { Set(true); }
    void OnDisable() override { Set(false); }

private:
    void Set(bool on) {
        if (eng::GameObject* s = shown.Get()) s->SetActive(on);
    }
};
