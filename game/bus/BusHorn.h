#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/Behaviour.h"

namespace eng {
class AudioClip;
}

/// The bus's horn: the HUD's horn button (which H presses, like the other bus buttons) and the
/// game controller's top face button sound `hornClip` once per press, through the audio hub's
/// horn. A paused game does not honk.
class BusHorn : public eng::Behaviour {
public:
    std::shared_ptr<eng::AudioClip> hornClip;
    /// The controller button that sounds it: Y, the top face button, in the controller's order.
    static constexpr size_t kPadButton = 3;

    /// The horn button.
    void BTNHorn();
    void Update() override;

private:
    bool padWasDown_ = false;
};
