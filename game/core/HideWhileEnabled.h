#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Keeps each of `hidden` inactive while this behaviour's object is active, and gives them back
/// when it goes: a screen that brings an advert over part of the screen beneath clears that part,
/// so nothing under the advert shows cut in half.
class HideWhileEnabled : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> hidden;

protected:
    void OnEnable() override { Set(false); }
    void OnDisable() override { Set(true); }

private:
    void Set(bool shown) {
        for (auto& h : hidden)
            if (eng::GameObject* go = h.Get()) go->SetActive(shown);
    }
};
