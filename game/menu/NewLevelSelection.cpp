/*
 * Runs the level grid: it styles the buttons from saved progress, tracks the selection and starts
 * the chosen level. AssignLooks gives each button a look and one matching action, which leads to
 * SelectedUnlockLevel or SelectedLockLevel. A locked press notes the waiting level and asks for an
 * advert, whose reward comes back through MenuRewardTargets::unlockLevel to UnlockLevelByAd.
 * Locking has two parts: _lockedButtons records what was locked at the last AssignLooks, and
 * openedForVisit_ lists the exceptions earned since.
 */
#include "game/menu/NewLevelSelection.h"

#include <algorithm>

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelChoice.h"
#include "game/core/LevelDataContainer.h"
#include "game/core/PrefKeys.h"
#include "game/menu/LevelScreenManager.h"
#include "game/menu/MainMenu.h"
#include "game/platform/Adverts.h"

void NewLevelSelection::Awake() {
    // A container that was already set is kept; the shared asset is the fallback.
    if (!_levelDataContainer) _levelDataContainer = &eng::DataAssets::Get<LevelDataContainer>();
}

void NewLevelSelection::Start() {
    started_ = true;
    // Needs the container from Awake, because the preselection inside does nothing without it.
    AssignLooks();
}

void NewLevelSelection::OnEnable() {
    // One shared slot that captures this object, so OnDisable has to empty it or a reward could
    // call into a grid that is gone.
    MenuRewardTargets::unlockLevel = [this] { UnlockLevelByAd(); };
}

void NewLevelSelection::OnDisable() {
    MenuRewardTargets::unlockLevel = nullptr;
}

bool NewLevelSelection::IsLocked(int index) const {
    // An index outside the grid counts as locked, so it can be neither chosen nor played.
    if (index < 0 || index >= static_cast<int>(_buttons.size())) return true;
    return IsLockedAtAssignment(index) && !openedForVisit_.count(index);
}

void NewLevelSelection::AssignLooks() {
    // With 3 saved and ten buttons, 0 to 2 are cleared, 3 is new and 4 to 9 are locked. A saved
    // value past the last button leaves all of them cleared and preselects none.
    _currentUnlockedLevel = std::max(0, eng::PlayerPrefs::GetInt(keys::currentUnlockedLevel, 0));
    _lockedButtons.clear();
    const int u = _currentUnlockedLevel;
    for (int i = 0; i < static_cast<int>(_buttons.size()); ++i) {
        eng::Button* b = _buttons[static_cast<size_t>(i)].Get();
        if (!b) continue;
        if (i < u) {
            SetButtonProperties(i, Look::Cleared);
        } else if (i == u) {
            SetButtonProperties(i, Look::New);
            SelectedUnlockLevel(i, false);  // the newest level is preselected
        } else {
            SetButtonProperties(i, Look::Locked);
            _lockedButtons.push_back(b);
            auto& badge = advertBadges[i];
            // Badges are built once and shown again on later calls.
            if (!badge && _watchToUnlockButton) badge = _watchToUnlockButton(*b);
            if (auto* g = badge.Get()) g->SetActive(true);
        }
    }
}

void NewLevelSelection::SetButtonProperties(int index, Look look) {
    eng::Button* b = _buttons[static_cast<size_t>(index)].Get();
    if (!b) return;
    // The look goes on the button's face (the graphic its presses tint).
    if (auto* img = dynamic_cast<eng::Image*>(b->targetGraphic.Get())) {
        img->sprite = look == Look::Locked ? _lockedSprite
                      : look == Look::New  ? _newSprite
                                           : _clearedSprite;
        img->color = look == Look::Locked ? _lockedTint
                     : look == Look::New  ? _newTint
                                          : _clearedTint;
        // The raised lower edge follows in a darker shade of the same look.
        if (eng::Transform* edge = b->transform()->Find("Edge"))
            if (auto* e = edge->gameObject()->GetComponent<eng::Image>())
                e->color = {img->color.x * 0.75f, img->color.y * 0.75f, img->color.z * 0.75f, 1};
    }
    // There may be fewer labels than buttons.
    if (index < static_cast<int>(_texts.size()))
        if (auto* t = _texts[static_cast<size_t>(index)].Get())
            t->color = look == Look::Locked ? _lockedTextColor
                       : look == Look::New  ? _newTextColor
                                            : _clearedTextColor;
    // Each button has exactly one action, bound to its own index (never read back from the
    // button's name or the current selection).
    b->onClick.RemoveAllListeners();
    // The action follows the look, so restyling a locked button as New also turns its press from
    // asking for an advert into choosing the level.
    if (look == Look::Locked)
        b->onClick.AddListener([this, index] { SelectedLockLevel(index); });
    else
        b->onClick.AddListener([this, index] { SelectedUnlockLevel(index); });
}

void NewLevelSelection::SelectedUnlockLevel(int index, bool showOnMap) {
    if (!_levelDataContainer || IsLocked(index)) return;
    // Past the check above, a level that was locked at assignment can only have been opened by an
    // advert.
    const bool fake = IsLockedAtAssignment(index);
    ChooseLevel(*_levelDataContainer, LevelChoice::Career(index));
    // Written after ChooseLevel, so this value stands whatever that call does to the container.
    _levelDataContainer->FakeLevel = fake;
    selected_ = index;
    GlowBorderSettings(index);
    if (map && showOnMap) map->ShowRoute(index, [this] { PlaySelected(); });
}

// Still true for a level opened by an advert; this is how such a level is told apart from one
// reached by progress.
bool NewLevelSelection::IsLockedAtAssignment(int index) const {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) return false;
    const eng::Button* b = _buttons[static_cast<size_t>(index)].Get();
    return std::find(_lockedButtons.begin(), _lockedButtons.end(), b) != _lockedButtons.end();
}

void NewLevelSelection::GlowBorderSettings(int index) {
    for (auto& [i, border] : _instantiatedGlowBorders)
        if (auto* g = border.Get()) g->SetActive(false);
    // Creates an empty entry on first use, which the next lines fill. The index must lie within
    // the grid, as the callers ensure.
    auto& border = _instantiatedGlowBorders[index];
    if (!border && _border)
        if (eng::Button* b = _buttons[static_cast<size_t>(index)].Get()) border = _border(*b);
    if (auto* g = border.Get()) g->SetActive(true);
}

void NewLevelSelection::SelectedLockLevel(int index) {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) return;
    // Recorded before the advert is shown, because the reward handler reads both fields to learn
    // which level to open.
    _pressedButtonForAd = _buttons[static_cast<size_t>(index)].Get();
    _pressedButtonNo = index;
    selected_ = index;
    GlowBorderSettings(index);
    if (auto* ads = Adverts::Current()) {
        ads->SetRewardedAdType(RewardAdType::UnlockLevel);
        ads->ShowRewardedAD();
    }
}

void NewLevelSelection::UnlockLevelByAd() {
    const int i = _pressedButtonNo;
    // Ignores a reward with no level waiting. The fields are reset below, so one press can't pay
    // out twice.
    if (i < 0 || i >= static_cast<int>(_buttons.size()) || !_pressedButtonForAd) return;
    // Must come before SelectedUnlockLevel, which turns away a level that is still locked.
    openedForVisit_.insert(i);
    SetButtonProperties(i, Look::New);
    if (auto* g = advertBadges[i].Get()) g->SetActive(false);
    eng::log::Info("level {} opened for this visit by an advert", i + 1);
    _pressedButtonForAd = nullptr;
    _pressedButtonNo = -1;
    SelectedUnlockLevel(i);
}

void NewLevelSelection::UnlockAllLevels() {
    // Saves the last index, not the count: with ten levels it stores 9, so 0 to 8 become cleared
    // and 9 is new and preselected.
    eng::PlayerPrefs::SetInt(keys::currentUnlockedLevel, static_cast<int>(_buttons.size()) - 1);
    // AssignLooks shows badges but never hides them, so they are switched off here.
    for (auto& [i, badge] : advertBadges)
        if (auto* g = badge.Get()) g->SetActive(false);
    openedForVisit_.clear();
    AssignLooks();
    if (map) map->OpenCheck();
}

void NewLevelSelection::PlaySelected() {
    if (!mainMenu || !_levelDataContainer || selected_ < 0 || IsLocked(selected_)) return;
    // Kept across BTNLevelSelect and put back afterwards, so a level opened by an advert is still
    // marked as such when the scene loads.
    const bool fake = _levelDataContainer->FakeLevel;
    mainMenu->BTNLevelSelect(selected_);
    _levelDataContainer->FakeLevel = fake;
    mainMenu->LoadMainScene();
}

void NewLevelSelection::MoveFocus(int by) {
    const int n = static_cast<int>(_buttons.size());
    if (n == 0) return;
    // Stops at the ends of the grid instead of wrapping. With 12 levels in rows of 5, Down from 9
    // aims at 14 and lands on 11.
    const int next = std::clamp((selected_ < 0 ? 0 : selected_) + by, 0, n - 1);
    if (IsLocked(next)) {
        // Focus only: the border shows where Enter would ask for the advert.
        selected_ = next;
        // The container keeps the previously chosen level here; PlaySelected refuses a locked
        // selection, so that older choice is not started by mistake.
        GlowBorderSettings(next);
    } else {
        SelectedUnlockLevel(next);
    }
}

void NewLevelSelection::Update() {
    using eng::KeyCode;
    if (eng::Input::GetKeyDown(KeyCode::RightArrow)) MoveFocus(1);
    if (eng::Input::GetKeyDown(KeyCode::LeftArrow)) MoveFocus(-1);
    // A row step is a move by columns, so this value must match the layout of the grid.
    if (eng::Input::GetKeyDown(KeyCode::DownArrow)) MoveFocus(columns);
    if (eng::Input::GetKeyDown(KeyCode::UpArrow)) MoveFocus(-columns);
    // Runs after the arrows, so an arrow and Enter in the same frame act on the newly focused
    // level.
    if (eng::Input::GetKeyDown(KeyCode::Return) && selected_ >= 0) {
        if (IsLocked(selected_))
            SelectedLockLevel(selected_);
        else
            PlaySelected();
    }
}
