#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/adsdk/AdvertSdk.h"

namespace eng {
class Canvas;
class GameObject;
class RawImage;
class Scene;
class Text;
}  // namespace eng

/// The native advert the game draws itself on the pause screen: requested once by the scene,
/// shown with the pause screen and hidden when play resumes.
class NativeAdHandler : public eng::Behaviour {
public:
    std::string NativeAdUnitId;
    std::shared_ptr<pkg::adsdk::NativeAd> nativeAd;
    bool nativeAdLoaded = false;
    eng::Ref<eng::GameObject> IconBackGround;
    eng::Ref<eng::RawImage> iconImage;
    eng::Ref<eng::Text> heading, desc;
    /// Root of the native advert's display.
    eng::Ref<eng::GameObject> nativeAdParent;
    /// Draws the display; its sorting order puts it in front of (2) or behind (-1) the game.
    eng::Ref<eng::Canvas> nativeAdCanvasCamera;
    bool firstTime = false;

    void RequestNativeAd();
    void BTNPausePressed();
    void BTNResumedPressed();
    void BTNSetCameraDepthRation2();
    void BTNSetCameraDepthRation1();

protected:
    void Start() override;

private:
    void Loaded(std::shared_ptr<pkg::adsdk::NativeAd> ad);
    std::shared_ptr<pkg::adsdk::NativeAdLoader> loader_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

/// Builds the native display in the gameplay scene, wires it to the scene's pause and resume
/// buttons ("Pause Button", "Resume Button") and requests the advert.
NativeAdHandler* BuildNativeAdDisplay(eng::Scene& scene);
