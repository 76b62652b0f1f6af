#include "game/bus/BusHorn.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"

void BusHorn::BTNHorn() {
    if (eng::Time::timeScale() <= 0) return;
    if (AudioManager* hub = AudioManager::ins; hub && hornClip) hub->BTNHorn(hornClip);
}

void BusHorn::Update() {
    // The controller reports held buttons; the horn sounds on the press, not every held frame.
    const eng::InputSystem* input = eng::Input::System();
    const bool down = input && input->gamepad().connected && input->gamepad().buttons[kPadButton];
    if (down && !padWasDown_) BTNHorn();
    padWasDown_ = down;
}
