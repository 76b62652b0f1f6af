/*
 * Fetches a native advert and fills a panel drawn with the game's own UI. BuildNativeAdDisplay
 * creates the canvas, panel, icon and labels, hands them to the handler, hooks up the pause and
 * resume buttons, then requests the advert. The reply ends in Loaded, which copies the advert's
 * icon and texts into those widgets. Pausing and resuming only toggle the panel and the canvas's
 * sorting order; they never request an advert.
 */
#include "game/ads/NativeAdHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTexture.h"
#include "game/ads/AdUnits.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ReadData.h"
#include "game/platform/AdSdk.h"

namespace {
// Does nothing when the reference no longer yields an object, so callers need not check first.
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
}
}  // namespace

void NativeAdHandler::Start() {
    SetShown(IconBackGround, false);
}

void NativeAdHandler::RequestNativeAd() {
    const ReadData* data = AdsManager::ins ? AdsManager::ins->ReadData : nullptr;
    // Only an explicit "off" stops the request: with no coordinator, or one without switches, the
    // format counts as on.
    if (data && !data->nativeOn) return;
    auto* sdk = AdSdk::Current();
    if (!sdk) return;
    // The loader is kept in a member because a local one would give up its ownership when this
    // function returns, before the reply. A repeated request replaces the previous loader.
    loader_ = sdk->CreateNativeLoader(NativeAdUnitId);
    std::weak_ptr<int> alive = life_;
    // Both handlers are attached before LoadAd, so a reply cannot come before there is something
    // to receive it. Each tests life_ first, because the handler may have been destroyed
    // meanwhile.
    loader_->OnNativeAdLoaded.Add([this, alive](std::shared_ptr<pkg::adsdk::NativeAd> ad) {
        if (!alive.expired()) Loaded(std::move(ad));
    });
    loader_->OnAdFailedToLoad.Add([alive](pkg::adsdk::AdError) {
        if (!alive.expired()) eng::log::Info("Native Ad is not Loaded");
    });
    loader_->LoadAd(pkg::adsdk::AdRequest{});
}

void NativeAdHandler::Loaded(std::shared_ptr<pkg::adsdk::NativeAd> ad) {
    eng::log::Info("Native Ad is Loaded");
    // The advert is stored before its contents are read, since the parameter is empty after the
    // move and the icon reference below points into the stored advert.
    nativeAd = std::move(ad);
    nativeAdLoaded = true;
    const auto& icon = nativeAd->GetIconTexture();
    // An advert without an icon reports size 0 and leaves the image's texture as it was. The icon
    // is square, so one size serves as both width and height.
    if (auto* image = iconImage.Get(); image && icon.size > 0)
        image->texture = eng::UiTexture::FromRGBA(icon.size, icon.size, icon.rgba.data());
    if (auto* t = heading.Get()) t->text = nativeAd->GetHeadlineText();
    // The second label carries the call to action, not a description, despite the field's name.
    if (auto* t = desc.Get()) t->text = nativeAd->GetCallToActionText();
}

void NativeAdHandler::BTNPausePressed() {
    // The display is built in place over the pause screen, so there is nothing to move on the
    // first call beyond marking it.
    firstTime = true;
    SetShown(nativeAdParent, true);
    BTNSetCameraDepthRation2();
}

void NativeAdHandler::BTNResumedPressed() {
    SetShown(nativeAdParent, false);
    BTNSetCameraDepthRation1();
}

void NativeAdHandler::BTNSetCameraDepthRation2() {
    // With 2 the canvas sorts above canvases of order 1 or lower; resuming puts it back to -1, the
    // order it was built with.
    if (auto* c = nativeAdCanvasCamera.Get()) c->sortingOrder = 2;
}
void NativeAdHandler::BTNSetCameraDepthRation1() {
    if (auto* c = nativeAdCanvasCamera.Get()) c->sortingOrder = -1;
}

NativeAdHandler* BuildNativeAdDisplay(eng::Scene& scene) {
    const eng::Theme& t = eng::Theme::Get();
    const auto& p = t.palette;
    eng::GameObject* canvasObject = t.MakeCanvas(scene, "Native Ad Canvas", -1);
    // The handler sits on the canvas object rather than on the panel, so hiding the panel does not
    // deactivate the handler itself.
    auto* handler = canvasObject->AddComponent<NativeAdHandler>();
    handler->NativeAdUnitId = adunits::kNative;
    handler->nativeAdCanvasCamera = canvasObject->GetComponent<eng::Canvas>();

    eng::GameObject* panel =
        t.MakePanel(canvasObject->transform(), "Native Ad", {560, 200}, p.panel, 24);
    panel->GetComponent<eng::RectTransform>()->Place({1, 0}, {-300, 130}, {560, 200});
    eng::GameObject* back =
        eng::CreateUiObject(scene, "Native Ad Icon Background", panel->transform());
    back->AddComponent<eng::Image>()->color = p.panelAlt;
    back->GetComponent<eng::RectTransform>()->Place({0, 0.5f}, {100, 0}, {150, 150});
    eng::GameObject* icon = eng::CreateUiObject(scene, "Native Ad Icon", panel->transform());
    auto* raw = icon->AddComponent<eng::RawImage>();
    icon->GetComponent<eng::RectTransform>()->Place({0, 0.5f}, {100, 0}, {128, 128});
    // Both labels start empty; Loaded writes their text when an advert arrives.
    eng::Text* head = t.MakeLabel(panel->transform(), "Native Ad Heading", "",
                                  eng::Theme::TextStyle::Body, eng::TextAnchor::MiddleLeft);
    head->gameObject()->GetComponent<eng::RectTransform>()->Place({0, 0.5f}, {380, 40}, {360, 70});
    head->color = p.textDark;
    eng::Text* action =
        t.MakeLabel(panel->transform(), "Native Ad Action", "", eng::Theme::TextStyle::Button);
    action->gameObject()->GetComponent<eng::RectTransform>()->Place({0, 0.5f}, {380, -45},
                                                                    {360, 60});
    action->color = p.accentDark;
    handler->IconBackGround = back;
    handler->iconImage = raw;
    handler->heading = head;
    handler->desc = action;
    handler->nativeAdParent = panel;
    // Hidden until the first press of the pause button.
    panel->SetActive(false);

    // A scene without this button, or with an object of that name lacking a Button, is simply not
    // wired. The listeners hold a raw pointer, so the handler must live as long as the buttons can
    // be clicked.
    if (eng::GameObject* pause = scene.Find("Pause Button", true))
        if (auto* b = pause->GetComponent<eng::Button>())
            b->onClick.AddPersistentListener([handler] { handler->BTNPausePressed(); });
    if (eng::GameObject* resume = scene.Find("Resume Button", true))
        if (auto* b = resume->GetComponent<eng::Button>())
            b->onClick.AddPersistentListener([handler] { handler->BTNResumedPressed(); });
    // Requested last, because Loaded writes through the references assigned above and skips those
    // that are unset.
    handler->RequestNativeAd();
    return handler;
}
