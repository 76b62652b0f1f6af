/*
 * Runs the garage: it makes a display copy of each catalogue bus, shows the one at the current
 * index, and decides from a stored ownership key and a per-visit flag whether that bus is locked.
 * Browsing moves the index and redraws from it, while choosing and buying act on the bus it points
 * at. The first opening creates the copies; later ones just return to bus 0, unless a rebuild has
 * set the first-time flag again. Start must size the per-visit flags before an advert can open a
 * bus.
 */
#include "game/garage/BusSelectionManager.h"

#include "engine/core/DataAssets.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bus/BusBodyBuilder.h"
#include "game/bus/PerBusBehaviour.h"
#include "game/core/BusSelection.h"
#include "game/core/CashManager.h"
#include "game/core/PrefKeys.h"
#include "game/platform/Adverts.h"
#include "game/platform/Analytics.h"

namespace {
void SetActive(const eng::Ref<eng::GameObject>& ref, bool on) {
    if (eng::GameObject* go = ref.Get()) go->SetActive(on);
}
int Count(const BusSelection* c) {
    return c ? static_cast<int>(c->buses.size()) : 0;
}
}  // namespace

void BusSelectionManager::Awake() {
    if (!_busSelection) _busSelection = &eng::DataAssets::Get<BusSelection>();
    // The advert's payout opens the bus on display (and adds its cash on the coordinator's side).
    eng::Ref<BusSelectionManager> self(this);
    // The hook lives outside this object, so it holds a Ref, and OnDestroy clears it.
    MenuRewardTargets::unlockBus = [self] {
        if (BusSelectionManager* m = self.Get()) m->UnlockBus(true);
    };
}

void BusSelectionManager::OnDestroy() {
    MenuRewardTargets::unlockBus = nullptr;
}

void BusSelectionManager::Start() {
    // Bus 0 is stored as owned on each start, so there is a bus to choose without paying.
    eng::PlayerPrefs::SetInt(keys::BusLockedStatus(0), 1);
    SetActive(_lockButton, false);
    SetActive(_unlockBusByCashPanel, false);
    SetActive(_insuficentFunds, false);
    // These flags live in memory and are never saved, so a bus opened by an advert is locked again
    // in a new garage.
    _tempUnLockedStatus.assign(static_cast<size_t>(Count(_busSelection)), false);
    if (!_tempUnLockedStatus.empty()) _tempUnLockedStatus[0] = true;
    BTNGarageButton();
}

void BusSelectionManager::BTNGarageButton() {
    if (!_busSelection) return;
    if (_firstTime) {
        _firstTime = false;
        // The loop below clones each record's template, so the templates are filled first.
        FillBusTemplates(*_busSelection);
        eng::Scene& scene = *gameObject()->scene();
        _busses.clear();
        for (size_t i = 0; i < _busSelection->buses.size(); ++i) {
            const BusData& bus = _busSelection->buses[i];
            eng::GameObject* copy = scene.Instantiate(bus.busTemplate, _allBusParent.Get());
            copy->SetName("Garage Bus " + std::to_string(i));
            // The copy joins the list before it is placed, because PlaceCopy finds it there by
            // index.
            _busses.push_back(copy);
            PlaceCopy(i);
            // The adjustment is added, not multiplied: a scale of 1 with an adjustment of 0.1
            // becomes 1.1.
            copy->transform()->SetLocalScale(copy->transform()->localScale() + bus.scaleAdjustment);
            // A display copy is scenery: no doors, seats or wheels to drive.
            if (auto* stuff = copy->GetComponent<BusSpecificStuff>()) {
                stuff->SetEnabled(false);
                if (stuff->GlassMaterial) stuff->GlassMaterial->color = glassColor;
            }
            // Copies start hidden; ShowCurrent then activates the one at the current index.
            copy->SetActive(false);
        }
    }
    _currentIndex = 0;
    // Opening the garage resets the choice as well as the view, so an earlier selection does not
    // survive it.
    _busSelection->selectedBus = 0;
    ShowCurrent();
    // ShowCurrent skips the lock check for a catalogue of one bus, so both lock controls are
    // hidden here whatever it did.
    SetActive(_lockButton, false);
    SetActive(_unlockByRewardAd, false);
}

// Takes over the place holder's position and rotation but not its scale. Without a copy or a place
// for this index nothing moves.
void BusSelectionManager::PlaceCopy(size_t index) {
    eng::GameObject* copy = index < _busses.size() ? _busses[index].Get() : nullptr;
    if (!copy || index >= _placeHolders.size()) return;
    if (eng::Transform* place = _placeHolders[index].Get()) {
        copy->transform()->SetPosition(place->position());
        copy->transform()->SetRotation(place->rotation());
    }
}

void BusSelectionManager::ShowCurrent() {
    for (size_t i = 0; i < _busses.size(); ++i)
        if (eng::GameObject* b = _busses[i].Get())
            b->SetActive(static_cast<int>(i) == _currentIndex);
    if (Count(_busSelection) > 1) LockCheck(_currentIndex);
    RefreshBars();
}

void BusSelectionManager::BTNNext() {
    const int n = Count(_busSelection);
    if (n == 0) return;
    // The remainder wraps the end round to the start: with 5 buses, index 4 gives 5 % 5 = 0.
    _currentIndex = (_currentIndex + 1) % n;
    ShowCurrent();
}

void BusSelectionManager::BTNPrevious() {
    const int n = Count(_busSelection);
    if (n == 0) return;
    // Adding n before the remainder keeps the result from going negative: with 5 buses, index 0
    // gives (0 - 1 + 5) % 5 = 4.
    _currentIndex = (_currentIndex - 1 + n) % n;
    ShowCurrent();
}

void BusSelectionManager::RefreshBars() {
    if (_currentIndex < 0 || _currentIndex >= Count(_busSelection)) return;
    const BusData& bus = _busSelection->buses[static_cast<size_t>(_currentIndex)];
    const BusSpecificationsData& s = bus.busSpecifications;
    if (eng::Image* i = _engineFillImage.Get()) i->SetFillAmount(s.Engine);
    if (eng::Image* i = _accFillImage.Get()) i->SetFillAmount(s.Accelaration);
    if (eng::Image* i = _handlingFillImage.Get()) i->SetFillAmount(s.Handling);
    if (eng::Image* i = _brakesFillImage.Get()) i->SetFillAmount(s.Brakes);
    if (eng::Text* t = _busNameText.Get()) t->text = bus.name;
    SetActive(_selectedMark, _busSelection->selectedBus == _currentIndex);
}

// A bus is open when its stored key is above 0 or its per-visit flag is set; a missing key reads
// as 0. An index outside the catalogue counts as locked, so BTNSelectBus refuses it.
bool BusSelectionManager::IsLocked(int index) const {
    if (index < 0 || index >= Count(_busSelection)) return true;
    const bool owned = eng::PlayerPrefs::GetInt(keys::BusLockedStatus(index), 0) > 0;
    const bool open = static_cast<size_t>(index) < _tempUnLockedStatus.size() &&
                      _tempUnLockedStatus[static_cast<size_t>(index)];
    return !owned && !open;
}

void BusSelectionManager::LockCheck(int index) {
    if (index < 0 || index >= Count(_busSelection)) return;
    const bool locked = IsLocked(index);
    SetActive(_lockButton, locked);
    SetActive(_unlockByRewardAd, locked);
    if (eng::Text* t = _busPriceTextLeftSide.Get())
        t->text =
            "Price: " + std::to_string(_busSelection->buses[static_cast<size_t>(index)].busPrice) +
            "$";
}

bool BusSelectionManager::BTNSelectBus() {
    // A locked bus never reaches a level, whatever presses the button.
    if (!_busSelection || IsLocked(_currentIndex)) {
        LockCheck(_currentIndex);
        return false;
    }
    _busSelection->selectedBus = _currentIndex;
    // Redraws the selected mark, which compares the displayed index with the choice just changed.
    RefreshBars();
    return true;
}

void BusSelectionManager::BTNBusUnlockMethod(int method) {
    if (!IsLocked(_currentIndex)) return;
    if (method == 0) {
        // Showing the advert opens nothing by itself: the bus opens when the payout calls the hook
        // set in Awake. Without a coordinator the press has no effect.
        if (IAdvertCoordinator* ads = Adverts::Current()) {
            ads->SetRewardedAdType(RewardAdType::UnlockBus);
            ads->ShowRewardedAD();
        }
        return;
    }
    if (eng::Text* t = _busPriceText.Get())
        t->text =
            "Would you like to Purchase this Bus for " +
            std::to_string(_busSelection->buses[static_cast<size_t>(_currentIndex)].busPrice) +
            "$ ?";
    SetActive(_unlockBusByCashPanel, true);
}

void BusSelectionManager::BTNPurchaseBus() {
    if (!IsLocked(_currentIndex)) {
        SetActive(_unlockBusByCashPanel, false);
        return;  // already the player's: a second confirm charges nothing
    }
    const int price = _busSelection->buses[static_cast<size_t>(_currentIndex)].busPrice;
    // A balance equal to the price is enough: 500 buys a bus that costs 500.
    if (eng::PlayerPrefs::GetInt(keys::totalCash, 0) < price) {
        if (eng::GameObject* n = _insuficentFunds.Get()) {
            n->SetActive(true);
            // The raised number makes this the latest notice, so timers started by earlier
            // refusals no longer hide it.
            StartRoutine(IEHideNotice(++noticeId_));
        }
        SetActive(_unlockBusByCashPanel, false);
        return;
    }
    // Ownership is written before the deduction, because UnlockBus does not save and the save that
    // follows must hold both the key and the new balance.
    UnlockBus(false);
    SetActive(_unlockBusByCashPanel, false);
    // The ledger saves the balance with the new ownership in one transaction.
    if (CashManager* ledger = CashManager::ins) {
        ledger->BTNCashDeduct(price);
    } else {
        eng::PlayerPrefs::SetInt(keys::totalCash, CashManager::Balance() - price);
        eng::PlayerPrefs::Save();
    }
    LockCheck(_currentIndex);
}

// Hides the notice unless a newer one has been shown. With 2 seconds and a second refusal 1 second
// after the first, the first timer ends at 2 with an old number and leaves it, and the second
// hides it at 3.
eng::Routine BusSelectionManager::IEHideNotice(int id) {
    co_await eng::WaitForSecondsRealtime{noticeSeconds};
    if (id == noticeId_) SetActive(_insuficentFunds, false);
}

// An advert sets the flag for this visit and refreshes the lock here; a purchase writes the
// lasting key and leaves the lock refresh and the saving to the caller.
void BusSelectionManager::UnlockBus(bool isWatchingAd) {
    if (_currentIndex < 0 || _currentIndex >= Count(_busSelection)) return;
    SetActive(_lockButton, false);
    const auto index = static_cast<size_t>(_currentIndex);
    if (isWatchingAd) {
        SetActive(_unlockByRewardAd, false);
        if (index < _tempUnLockedStatus.size()) _tempUnLockedStatus[index] = true;
        LockCheck(_currentIndex);
        Analytics::LogEvent("Bus" + std::to_string(index) + " temporally  Unlocked by User ");
    } else {
        eng::PlayerPrefs::SetInt(keys::BusLockedStatus(_currentIndex), 1);
        Analytics::LogEvent("Bus" + std::to_string(index) + "_permenantally Unlocked by User ");
    }
}

void BusSelectionManager::UnlockAllBusses() {
    for (size_t i = 0; i < _busses.size(); ++i) {
        eng::PlayerPrefs::SetInt(keys::BusLockedStatus(static_cast<int>(i)), 1);
        LockCheck(static_cast<int>(i));
    }
    eng::PlayerPrefs::Save();
    // The loop leaves the lock and price label on the last bus it checked, so they are set again
    // for the bus on display.
    LockCheck(_currentIndex);
}

void BusSelectionManager::WhiteBusPositionAdjustment() {
    for (size_t i = 0; i < _busses.size(); ++i) PlaceCopy(i);
}

// Drops the old copies and sets the first-time flag, so BTNGarageButton builds new ones from the
// catalogue. The view and the choice go back to bus 0 with it.
void BusSelectionManager::RebuildCopies() {
    for (auto& copy : _busses)
        if (eng::GameObject* b = copy.Get()) eng::Destroy(b);
    _busses.clear();
    _firstTime = true;
    BTNGarageButton();
}
