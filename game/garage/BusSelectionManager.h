#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class Image;
class Material;
class Text;
class Transform;
}  // namespace eng
class BusSelection;

/// The garage: the display copy of every catalogue bus, browsing with wrap-around, the four
/// performance bars, the lock with its two ways open (cash for good, a rewarded advert for
/// this visit), and choosing the bus the next level spawns. A locked bus cannot be chosen.
class BusSelectionManager : public eng::Behaviour {
public:
    BusSelection* _busSelection = nullptr;
    eng::Ref<eng::Transform> _allBusParent;
    std::vector<eng::Ref<eng::Transform>> _placeHolders;
    std::vector<eng::Ref<eng::GameObject>> _busses;
    bool _firstTime = true;
    int _currentIndex = 0;
    eng::Vec4 glassColor{0.55f, 0.75f, 0.9f, 0.55f};
    eng::Ref<eng::Image> _engineFillImage, _accFillImage, _handlingFillImage, _brakesFillImage;
    eng::Ref<eng::GameObject> _lockButton;
    eng::Ref<eng::GameObject> _unlockByRewardAd;
    eng::Ref<eng::GameObject> _unlockBusByCashPanel;
    eng::Ref<eng::GameObject> _insuficentFunds;
    eng::Ref<eng::Text> _busPriceText;
    eng::Ref<eng::Text> _busPriceTextLeftSide;
    /// The bus's name over the bars.
    eng::Ref<eng::Text> _busNameText;
    /// Marks the bus the next level spawns.
    eng::Ref<eng::GameObject> _selectedMark;
    std::vector<bool> _tempUnLockedStatus;
    float noticeSeconds = 2;

    void BTNGarageButton();
    void BTNNext();
    void BTNPrevious();
    /// Chooses the displayed bus for the next level; refused (false) while it is locked.
    bool BTNSelectBus();
    /// 0: a rewarded advert; anything else: the purchase question.
    void BTNBusUnlockMethod(int method);
    void BTNPurchaseBus();
    void UnlockBus(bool isWatchingAd);
    void UnlockAllBusses();
    void WhiteBusPositionAdjustment();
    /// Builds the display copies again from the catalogue's bodies (after a download).
    void RebuildCopies();

    /// Whether bus `index` is locked (neither owned nor opened for this visit).
    bool IsLocked(int index) const;
    /// Shows or hides the lock for bus `index` and writes the price label.
    void LockCheck(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowCurrent();
    void RefreshBars();
    void PlaceCopy(size_t index);
    eng::Routine IEHideNotice(int id);
    int noticeId_ = 0;
};
