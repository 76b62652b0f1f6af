#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioClip;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace eng

/// The gift counter: while shown it counts the gifts the bus collects ("02/05"), plays the coin
/// sound and bursts coins where the gift was; once every gift is collected it shows
/// `_cutSceneEnabler`. The count starts at 0 with every load of the scene.
class GiftCollectorUI : public eng::Behaviour {
public:
    static inline eng::Event<> OnGiftCollected;
    static inline eng::Event<eng::Vec3> SetParticlePosition;

    int _totalCollectedGift = 0;
    int _totalGifts = 0;
    eng::Ref<eng::Text> _collectedGiftText;
    eng::Ref<eng::GameObject> _cutSceneEnabler;
    eng::Ref<eng::ParticleSystem> _coinCollectParticle;
    std::shared_ptr<eng::AudioClip> _coinCollectSound;
    eng::Vec3 _particlePos{0};

    void UpdateUIText();
    void PlayCoinCollectSound();
    void PlayParticleSystem();
    void SetParticlePos(eng::Vec3 position);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCount();
};

/// "0" + collected + "/0" + total: 0 of 5 reads "00/05", 12 of 15 "012/015".
std::string GiftCounterText(int collected, int total);
