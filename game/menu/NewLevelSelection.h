#pragma once
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiTexture.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng
class LevelDataContainer;
class LevelScreenManager;
class MainMenu;

/// The level grid: a button per level, cleared below the saved progress, new at it and locked
/// above it. The new level is preselected. A locked level opens for this visit when the player
/// watches a rewarded advert; it then plays without counting as progress. Arrow keys move the
/// selection through the grid, Enter plays it (or asks for the advert on a locked level).
class NewLevelSelection : public eng::Behaviour {
public:
    LevelDataContainer* _levelDataContainer = nullptr;
    /// The looks: a sprite and a tint for the button, a colour for its label.
    eng::Sprite _lockedSprite, _clearedSprite, _newSprite;
    eng::Vec4 _lockedTint{1, 1, 1, 1}, _clearedTint{1, 1, 1, 1}, _newTint{1, 1, 1, 1};
    eng::Vec4 _lockedTextColor{1, 1, 1, 1}, _clearedTextColor{1, 1, 1, 1},
        _newTextColor{1, 1, 1, 1};
    std::vector<eng::Ref<eng::Button>> _buttons;
    std::vector<eng::Ref<eng::Text>> _texts;
    int _currentUnlockedLevel = 0;
    /// Builds the watch-to-unlock badge under a locked button.
    std::function<eng::GameObject*(eng::Button&)> _watchToUnlockButton;
    /// Builds the glow border under the selected button.
    std::function<eng::GameObject*(eng::Button&)> _border;
    /// Shows the chosen level's route on the map and offers it to play; may be unset.
    LevelScreenManager* map = nullptr;
    MainMenu* mainMenu = nullptr;
    /// Buttons per row, for the arrow keys.
    int columns = 5;

    eng::Button* _pressedButtonForAd = nullptr;
    int _pressedButtonNo = -1;
    std::map<int, eng::Ref<eng::GameObject>> advertBadges;
    std::map<int, eng::Ref<eng::GameObject>> _instantiatedGlowBorders;
    std::vector<eng::Button*> _lockedButtons;

    /// Chooses open level `index` (captured by its button's listener).
    /// `showOnMap` draws its route on the map (a player's choice; the preselection does not).
    void SelectedUnlockLevel(int index, bool showOnMap = true);
    /// Asks for a rewarded advert to open locked level `index`.
    void SelectedLockLevel(int index);
    /// The advert paid out: the waiting level opens for this visit.
    void UnlockLevelByAd();
    /// Opens every level for good.
    void UnlockAllLevels();
    /// Plays the chosen level behind the loading bar.
    void PlaySelected();
    int selected() const { return selected_; }
    bool IsLocked(int index) const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void AssignLooks();
    enum class Look { Cleared, New, Locked };
    void SetButtonProperties(int index, Look look);
    void GlowBorderSettings(int index);
    void MoveFocus(int by);
    bool IsLockedAtAssignment(int index) const;
    int selected_ = -1;
    /// Locked levels opened by an advert for this visit of the menu.
    std::set<int> openedForVisit_;
    bool started_ = false;
};
