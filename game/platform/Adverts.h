#pragma once

/// The advert coordinator as level code sees it. Until a coordinator registers itself, Current()
/// is null and every advert step is skipped.
class IAdvertCoordinator {
public:
    virtual ~IAdvertCoordinator() = default;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowRecBanner() = 0;
    virtual void HideRecBanner() = 0;
    /// Asks the banner manager it holds to load its banner.
    virtual void LoadBanner() = 0;
};

struct Adverts {
    static IAdvertCoordinator* Current();
    static void Register(IAdvertCoordinator* coordinator);
    static void Unregister(IAdvertCoordinator* coordinator);
};
