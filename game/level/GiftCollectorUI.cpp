/*
 * Listens to the gift events while enabled and turns each collected gift into a new count, a coin
 * sound and a particle burst. The gift's position arrives in an event of its own and is stored
 * until the burst needs it.
 */
#include "game/level/GiftCollectorUI.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"

std::string GiftCounterText(int collected, int total) {
    // A single leading zero each, as the counter has always read ("05/05", "010/010").
    char text[32];
    std::snprintf(text, sizeof text, "0%d/0%d", collected, total);
    return text;
}

void GiftCollectorUI::OnEnable() {
    OnGiftCollected.Subscribe(this, &GiftCollectorUI::UpdateUIText);
    OnGiftCollected.Subscribe(this, &GiftCollectorUI::PlayCoinCollectSound);
    OnGiftCollected.Subscribe(this, &GiftCollectorUI::PlayParticleSystem);
    SetParticlePosition.Subscribe(this, &GiftCollectorUI::SetParticlePos);
    if (_cutSceneEnabler) _cutSceneEnabler->SetActive(false);
    ShowCount();
}

void GiftCollectorUI::OnDisable() {
    // The events are static and outlive this component, so each subscription from OnEnable is
    // undone here. While disabled, the counter neither counts nor plays anything.
    OnGiftCollected.Unsubscribe(this, &GiftCollectorUI::UpdateUIText);
    OnGiftCollected.Unsubscribe(this, &GiftCollectorUI::PlayCoinCollectSound);
    OnGiftCollected.Unsubscribe(this, &GiftCollectorUI::PlayParticleSystem);
    SetParticlePosition.Unsubscribe(this, &GiftCollectorUI::SetParticlePos);
}

void GiftCollectorUI::SetParticlePos(eng::Vec3 position) {
    _particlePos = position;
}

void GiftCollectorUI::UpdateUIText() {
    ++_totalCollectedGift;
    ShowCount();
    // With 5 gifts, the fifth event raises the count to 5 and shows the object that OnEnable hid.
    if (_totalCollectedGift >= _totalGifts && _cutSceneEnabler) _cutSceneEnabler->SetActive(true);
}

void GiftCollectorUI::PlayCoinCollectSound() {
    if (AudioManager* audio = AudioManager::ins)
        if (eng::AudioSource* fx = audio->vfxAudioSource.Get())
            fx->PlayOneShot(_coinCollectSound, 1.0f);
}

void GiftCollectorUI::PlayParticleSystem() {
    eng::ParticleSystem* burst = _coinCollectParticle.Get();
    if (!burst) return;
    // BuildCounter leaves the burst object inactive, so it is switched on before being placed and
    // played.
    burst->gameObject()->SetActive(true);
    burst->transform()->SetPosition(_particlePos);
    burst->Play();
}

void GiftCollectorUI::ShowCount() {
    if (_collectedGiftText)
        _collectedGiftText->text = GiftCounterText(_totalCollectedGift, _totalGifts);
}
