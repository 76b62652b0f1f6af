/*
 * Runs the hiring, choosing and sending of drivers. Roster entries are the shared data: cards
 * point into them, and RefreshStatuses derives each entry's status from the route timers, while
 * hires, cash and the player's own driver live in the preferences. Start builds one set of cards
 * for the company screen; the route panel gets a second set the first time it opens. Sending takes
 * three steps in order: BTNGetLevelID notes the level, BTNCheckForAvailableDrivers opens the
 * panel, and a card's button calls AssignDriverToLevel. Hiring goes from either set through one
 * dialog to BTNYesButton.
 */
#include "game/company/DriversManager.h"

#include "engine/core/DataAssets.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/company/DriverSelectionManager.h"
#include "game/company/RouteAssignments.h"
#include "game/company/TimeManager.h"
#include "game/core/CashManager.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"

namespace {

using Status = DriversScriptableObj::Status;

void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

std::string StatusLine(Status s) {
    return std::string("Status: ") + StatusName(s);
}

bool IsHired(int driverID) {
    return eng::PlayerPrefs::GetInt(keys::DriverHired(driverID), 0) == 1;
}

/// Makes `fn` the button's only action.
template <class Fn>
void OnlyAction(eng::Button* b, Fn fn) {
    if (!b) return;
    // Cards are wired again and again; without the removal one tap would run the older actions
    // too.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(fn));
}

}  // namespace

void HireDriver::EnableBackButton() {
    if (eng::Button* b = backButton.Get()) b->gameObject()->SetActive(true);
}

void DriversManager::Awake() {
    if (!roster) roster = &eng::DataAssets::Get<DriversRoster>();
}

void DriversManager::Start() {
    if (eng::GameObject* n = insufficentFunds.Get()) n->SetActive(false);
    if (eng::GameObject* p = availableDriversPanel.Get()) p->SetActive(false);
    for (DriversScriptableObj& entry : roster->allDrivers)
        if (Driver* card = MakeCard(driversHolder.Get(), entry))
            instantiatedDriverList.push_back(card);
    if (!instantiatedDriverList.empty())
        if (Driver* first = instantiatedDriverList.front().Get())
            UnlockFirstDriver(first->driverID, *first);
    // Lets OnEnable refresh from here on; a call before this point returns without touching the
    // roster or the cards.
    started_ = true;
    RefreshStatuses();
}

void DriversManager::OnEnable() {
    // Routes may have finished while the screen was closed.
    if (started_) RefreshStatuses();
}

// Returns null without a card template or a Driver on the copy, and callers leave that driver out.
// The card keeps a pointer to the roster entry, so `allDrivers` must not be resized while cards
// exist.
Driver* DriversManager::MakeCard(eng::Transform* parent, DriversScriptableObj& entry) {
    if (!driverCard) return nullptr;
    eng::GameObject* go = gameObject()->scene()->Instantiate(driverCard, parent);
    go->SetName("Driver Card " + std::to_string(entry.driverID));
    auto* card = go->GetComponent<Driver>();
    if (!card) return nullptr;
    card->driversScriptableObj = &entry;
    card->driverID = entry.driverID;
    FillCard(*card);
    return card;
}

// Copies the roster entry into the card, then lets CheckIfhiredOrNot choose which buttons show.
// Needs `driversScriptableObj` set, which MakeCard does before its call.
void DriversManager::FillCard(Driver& card) {
    const DriversScriptableObj& e = *card.driversScriptableObj;
    if (eng::Text* t = card.driverName.Get()) t->text = e.DriverName;
    if (eng::Text* t = card.driverPic.Get()) t->text = eng::Icons::Glyph(e.profilePic.icon);
    if (eng::Image* disc = card.driverPicDisc.Get()) disc->color = eng::Vec4(e.profilePic.color, 1);
    if (eng::Text* t = card.profitText.Get()) t->text = ProfitText(e.profit);
    if (eng::Text* t = card.hireCostText.Get()) t->text = std::to_string(e.hireCost) + "$";
    card.status = static_cast<int>(e.status);
    if (eng::Text* t = card.statusText.Get()) t->text = StatusLine(e.status);
    const bool hired = CheckIfhiredOrNot(card.driverID, card);
    Show(card.hiredImage.Get(), hired);
}

// Answers whether the driver is hired and also wires the card: an unhired driver gets the cost and
// a HIRE button, a hired one the status and a DRIVE button. The listeners hold Refs and test them
// at each tap.
bool DriversManager::CheckIfhiredOrNot(int driverID, Driver& card) {
    eng::Ref<DriversManager> self(this);
    eng::Ref<Driver> ref(&card);
    if (!IsHired(driverID)) {
        Show(card.hireCostText.Get(), true);
        Show(card.statusText.Get(), false);
        Show(card.selectDriverForRide.Get(), false);
        Show(card.hireButton.Get(), true);
        if (eng::Text* l = card.hireButtonLabel.Get()) l->text = "HIRE";
        const int cost = card.driversScriptableObj ? card.driversScriptableObj->hireCost : 0;
        OnlyAction(card.hireButton.Get(), [self, ref, driverID, cost] {
            if (self.Get() && ref.Get()) self.Get()->BTNHiringButton(driverID, *ref.Get(), cost);
        });
        return false;
    }
    Show(card.hireCostText.Get(), false);
    Show(card.statusText.Get(), true);
    Show(card.hireButton.Get(), false);
    Show(card.selectDriverForRide.Get(), true);
    const bool own = SelectedDriver() == driverID;
    if (eng::Text* l = card.selectDriverLabel.Get()) l->text = own ? "DRIVING" : "DRIVE";
    if (eng::Button* b = card.selectDriverForRide.Get()) b->interactable = !own;
    OnlyAction(card.selectDriverForRide.Get(), [self, ref] {
        if (self.Get() && ref.Get() && ref.Get()->driversScriptableObj)
            self.Get()->SelectDriverForPlaying(*ref.Get()->driversScriptableObj);
    });
    return true;
}

// Marks the driver hired without touching the cash, saving only when the flag was not set.
// MakeCard has already wired the card, on a first run with a HIRE button, so it is wired again
// here.
void DriversManager::UnlockFirstDriver(int driverID, Driver& card) {
    if (!IsHired(driverID)) {
        eng::PlayerPrefs::SetInt(keys::DriverHired(driverID), 1);
        eng::PlayerPrefs::Save();
    }
    CheckIfhiredOrNot(driverID, card);
    Show(card.hiredImage.Get(), true);
}

// Fills the one shared dialog for this card and rewires its buttons, so YES applies to the driver
// shown. Paying is left to BTNYesButton; the dialog closes after either answer, also when the cash
// falls short.
void DriversManager::BTNHiringButton(int /*driverID*/, Driver& card, int hiringCost) {
    HireDriver* dialog = hireDialog.Get();
    if (!dialog || !card.driversScriptableObj) return;
    // Hidden while the dialog is open and brought back through the dialog's own `backButton`, so
    // both fields have to name the same button.
    if (eng::Button* back = backButton.Get()) back->gameObject()->SetActive(false);
    const DriversScriptableObj& e = *card.driversScriptableObj;
    if (eng::Text* t = dialog->driverNameHiring.Get()) t->text = e.DriverName;
    if (eng::Text* t = dialog->profilePicHiring.Get())
        t->text = eng::Icons::Glyph(e.profilePic.icon);
    if (eng::Image* disc = dialog->profilePicDisc.Get())
        disc->color = eng::Vec4(e.profilePic.color, 1);
    if (eng::Text* t = dialog->profitTextHiring.Get()) t->text = ProfitText(e.profit);
    if (eng::Text* t = dialog->hireCostTextHiring.Get())
        t->text = "HIRE COST:\t" + std::to_string(hiringCost) + "$";
    eng::Ref<DriversManager> self(this);
    eng::Ref<Driver> ref(&card);
    eng::Ref<HireDriver> dlg(dialog);
    const int id = card.driverID;
    OnlyAction(dialog->yesButton.Get(), [self, ref, dlg, id] {
        if (self.Get() && ref.Get()) self.Get()->BTNYesButton(id, *ref.Get());
        if (HireDriver* d = dlg.Get()) {
            d->gameObject()->SetActive(false);
            d->EnableBackButton();
        }
    });
    OnlyAction(dialog->noButton.Get(), [dlg] {
        if (HireDriver* d = dlg.Get()) {
            d->gameObject()->SetActive(false);
            d->EnableBackButton();
        }
    });
    dialog->gameObject()->SetActive(true);
}

// Pays for the driver and marks the hire. Cash equal to the cost is enough: 300 against a cost of
// 300 leaves 0, while 299 pays nothing and shows the notice.
void DriversManager::BTNYesButton(int driverID, Driver& card) {
    if (!card.driversScriptableObj) return;
    const DriversScriptableObj& e = *card.driversScriptableObj;
    const int cash = eng::PlayerPrefs::GetInt(keys::totalCash, 0);
    eng::log::Info("Yes button pressed from = {} and ID = {}", e.DriverName, driverID);
    eng::log::Info("currentCash = {}driverCost = {}", cash, e.hireCost);
    if (IsHired(driverID)) return;  // a second tap pays nothing twice
    if (cash < e.hireCost) {
        eng::log::Info("Insufficent fund for {}", e.DriverName);
        if (eng::GameObject* n = insufficentFunds.Get()) {
            n->SetActive(true);
            // Each notice gets a new number, so a second refusal during the wait keeps the notice
            // up for its own full time: timer 1 wakes, finds `noticeId_` at 2 and leaves the
            // hiding to timer 2.
            StartRoutine(IEHideNotice(++noticeId_));
        }
        return;
    }
    eng::PlayerPrefs::SetInt(keys::DriverHired(driverID), 1);
    eng::PlayerPrefs::SetInt(keys::totalCash, cash - e.hireCost);
    // The hire and its payment reach the disk together.
    eng::PlayerPrefs::Save();
    if (CashManager* ledger = CashManager::ins) ledger->UpdateText();
    eng::log::Info("Driver Hired = {} and ID = {}", e.DriverName, driverID);
    FillCard(card);
    // Has to follow FillCard, which sets up the DRIVE button: if the hire came from a route card,
    // WireRouteCard turns it back into one that says SEND.
    for (auto& copy : routeCards_)
        if (Driver* c = copy.Get(); c && c->driverID == driverID) WireRouteCard(*c);
}

eng::Routine DriversManager::IEHideNotice(int id) {
    co_await eng::WaitForSecondsRealtime{noticeSeconds};
    if (id == noticeId_)
        if (eng::GameObject* n = insufficentFunds.Get()) n->SetActive(false);
}

// Levels are numbered from 0. A number out of range leaves the earlier choice in place.
void DriversManager::BTNGetLevelID(int levelNo) {
    if (levelNo < 0 || levelNo >= kCareerLevelCount) return;
    levelButtonPressed = levelNo;
}

void DriversManager::BTNCheckForAvailableDrivers() {
    const int level = levelButtonPressed;
    TimeManager* timers = timeManager.Get();
    if (level < 0 || TimeManager::IsRouteLocked(level) || (timers && timers->IsRunning(level)))
        return;
    if (eng::Text* t = availableDriversTitle.Get())
        t->text = "Who drives route " + std::to_string(level + 1) + "?";
    if (!instantiated1stTime) {
        instantiated1stTime = true;
        for (DriversScriptableObj& entry : roster->allDrivers)
            if (Driver* copy = MakeCard(availableDriverHolder.Get(), entry))
                routeCards_.push_back(copy);
    }
    RefreshStatuses();
    // RefreshStatuses skips route cards while the panel is hidden, so they are wired here with the
    // statuses it has just set.
    for (auto& copy : routeCards_)
        if (Driver* c = copy.Get()) WireRouteCard(*c);
    if (eng::GameObject* p = availableDriversPanel.Get()) p->SetActive(true);
}

void DriversManager::AvailableDriverStatusCheck(Driver& card) {
    if (card.driversScriptableObj && card.driversScriptableObj->status == Status::Available)
        if (eng::Text* t = card.statusText.Get()) t->text = StatusLine(Status::Available);
}

// Sets a card up for the route panel: hired drivers get SEND, or a disabled ON ROUTE, and the
// others HIRE. The DRIVE button stays hidden, as one button serves both actions here.
void DriversManager::WireRouteCard(Driver& card) {
    if (!card.driversScriptableObj) return;
    AvailableDriverStatusCheck(card);
    const Status s = card.driversScriptableObj->status;
    card.status = static_cast<int>(s);
    const bool hired = IsHired(card.driverID);
    Show(card.hiredImage.Get(), hired);
    Show(card.hireCostText.Get(), !hired);
    Show(card.statusText.Get(), hired);
    Show(card.selectDriverForRide.Get(), false);
    Show(card.hireButton.Get(), true);
    eng::Button* button = card.hireButton.Get();
    if (!button) return;
    eng::Ref<DriversManager> self(this);
    eng::Ref<Driver> ref(&card);
    if (hired) {
        // On the route panel the card's main button sends the driver.
        button->interactable = s == Status::Available;
        if (eng::Text* l = card.hireButtonLabel.Get())
            l->text = s == Status::Available ? "SEND" : "ON ROUTE";
        OnlyAction(button, [self, ref] {
            if (self.Get() && ref.Get()) self.Get()->AssignDriverToLevel(*ref.Get());
        });
    } else {
        button->interactable = true;
        if (eng::Text* l = card.hireButtonLabel.Get()) l->text = "HIRE";
        const int id = card.driverID, cost = card.driversScriptableObj->hireCost;
        OnlyAction(button, [self, ref, id, cost] {
            if (self.Get() && ref.Get()) self.Get()->BTNHiringButton(id, *ref.Get(), cost);
        });
    }
}

// Sends the card's driver out on the level chosen before. Every refusal comes before the first
// write, so a false result leaves the preferences and the panel as they were.
bool DriversManager::AssignDriverToLevel(Driver& card) {
    const int level = levelButtonPressed;
    TimeManager* timers = timeManager.Get();
    if (!timers || !card.driversScriptableObj || level < 0) return false;
    // A driver still out on a route (also one sent before a relaunch) cannot take a second.
    if (!IsHired(card.driverID) || timers->IsDriverOnRoute(card.driverID)) return false;
    if (TimeManager::IsRouteLocked(level) || timers->IsRunning(level)) return false;
    if (eng::GameObject* p = availableDriversPanel.Get()) p->SetActive(false);
    eng::PlayerPrefs::SetInt(keys::AssignedDriverLevel(level), card.driverID);
    eng::PlayerPrefs::SetInt(keys::DriverAssignedToLevel(level), 1);
    // Saves the route with its assignment keys in one transaction.
    timers->StartRoute(level);
    if (level < static_cast<int>(timers->timeForLevels.size()))
        if (eng::Button* b = timers->timeForLevels[static_cast<size_t>(level)].levelButton.Get())
            b->interactable = false;
    RefreshStatuses();
    // The panel is closed by now, so RefreshStatuses has passed over this route card; its button
    // and text are set directly.
    if (eng::Button* b = card.hireButton.Get()) b->interactable = false;
    if (eng::Text* t = card.statusText.Get()) t->text = StatusLine(Status::OnRoute);
    return true;
}

int DriversManager::GetAssignedDriverForLevel(int level) {
    // The `::` reaches the free function; without it the lookup would stop at this member of the
    // same name.
    const int multiplier = ::GetAssignedDriverForLevel(*roster, level);
    RefreshStatuses();
    return multiplier;
}

// Works out each status anew from the timers; without a TimeManager everyone counts as Available.
// Company cards get their text each time, route cards only while their panel is open.
void DriversManager::RefreshStatuses() {
    TimeManager* timers = timeManager.Get();
    for (DriversScriptableObj& e : roster->allDrivers)
        e.status =
            timers && timers->IsDriverOnRoute(e.driverID) ? Status::OnRoute : Status::Available;
    for (auto& ref : instantiatedDriverList)
        if (Driver* c = ref.Get(); c && c->driversScriptableObj) {
            c->status = static_cast<int>(c->driversScriptableObj->status);
            if (eng::Text* t = c->statusText.Get())
                t->text = StatusLine(c->driversScriptableObj->status);
        }
    if (eng::GameObject* p = availableDriversPanel.Get(); p && p->activeSelf())
        for (auto& copy : routeCards_)
            if (Driver* c = copy.Get()) WireRouteCard(*c);
}

// Goes by the statuses of the last RefreshStatuses, not by the timers.
bool DriversManager::CheckIfAllDriversAreAvailable() const {
    for (const DriversScriptableObj& e : roster->allDrivers)
        if (e.status == Status::OnRoute) return false;
    return true;
}

void DriversManager::SelectDriverForPlaying(DriversScriptableObj& entry) {
    if (!IsHired(entry.driverID)) return;
    eng::PlayerPrefs::SetInt(keys::selectedDriver, entry.driverID);
    eng::PlayerPrefs::Save();
    // All company cards are wired again because the previous driver's button has to change from
    // DRIVING back to DRIVE.
    for (auto& ref : instantiatedDriverList)
        if (Driver* c = ref.Get()) CheckIfhiredOrNot(c->driverID, *c);
    if (!_driverSelection) _driverSelection = eng::FindObjectOfType<DriverSelectionManager>(true);
    if (DriverSelectionManager* display = _driverSelection.Get())
        display->ShowDriver(entry.driverID);
}

int DriversManager::SelectedDriver() const {
    const int id = eng::PlayerPrefs::GetInt(keys::selectedDriver, 0);
    // Accepts 0 to size - 1, so driver numbers have to match roster positions; with six drivers a
    // stored 6 gives 0.
    return id >= 0 && id < static_cast<int>(roster->allDrivers.size()) ? id : 0;
}

// Refilling picks up a driver hired meanwhile from a route card, since BTNYesButton updates the
// pressed card and the route copies.
void DriversManager::BTN_Check_If_Drivers_In_Company_Management_Are_Hired_or_Not() {
    for (auto& ref : instantiatedDriverList)
        if (Driver* c = ref.Get()) FillCard(*c);
}

void DriversManager::ClearAssignedDriverPlayerPref() {
    // Clears the flags but leaves the driver numbers under AssignedDriverLevel in place; one save
    // covers all levels.
    for (int i = 0; i < kCareerLevelCount; ++i)
        eng::PlayerPrefs::SetInt(keys::DriverAssignedToLevel(i), 0);
    eng::PlayerPrefs::Save();
}
