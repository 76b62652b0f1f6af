#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "packages/adsdk/LocalAdNetwork.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Scene;
}  // namespace eng

namespace pkg::adsdk {

/// Draws the local network's adverts over the game, in the window and offscreen alike: a
/// full-screen "Test advert" with its countdown and a close button ("Test Advert Close Button",
/// pressed by players and the autopilot), and each visible, loaded banner as a strip at its
/// place. It lives on an object that survives scene loads.
class LocalAdOverlay : public eng::Behaviour {
public:
    LocalAdNetwork* network = nullptr;
    eng::Ref<eng::GameObject> fullScreen;
    eng::Ref<eng::Text> title, countdown;
    std::vector<eng::Ref<eng::GameObject>> strips;
    std::vector<eng::Ref<eng::Text>> stripLabels;

    void Update() override;
    /// Builds the overlay in the active scene and keeps it across loads.
    static LocalAdOverlay* Build(eng::Engine& engine, LocalAdNetwork& network);
};

/// Owns the desktop game's local network and polls it at the start of every frame, so its
/// callbacks run on the main thread before the behaviours update.
class LocalAdNetworkSystem : public eng::EngineSystem {
public:
    explicit LocalAdNetworkSystem(uint32_t seed = 1) : network(LocalAdDevice::FromEngine(), seed) {}
    void FrameStart() override { network.Poll(); }
    LocalAdNetwork network;
};

}  // namespace pkg::adsdk
