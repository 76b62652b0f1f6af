#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Ties other objects to whether this behaviour's object is active: `shown` is active exactly
/// while it is (a screen's 3D showroom, and the camera in it, then only costs anything while the
/// screen is open), and each of `hidden` is inactive meanwhile and comes back when it goes (a
/// screen that brings an advert over a corner clears what lies there, rather than show it cut in
/// half round the advert's edge).
class ShowWhileEnabled : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> shown;
    std::vector<eng::Ref<eng::GameObject>> hidden;

protected:
    void OnEnable() override { Set(true); }
    void OnDisable() override { Set(false); }

private:
    void Set(bool on) {
        if (eng::GameObject* s = shown.Get()) s->SetActive(on);
        for (auto& h : hidden)
            if (eng::GameObject* go = h.Get()) go->SetActive(!on);
    }
};
