/*
 * Sets, each time the list is enabled, which route buttons respond and which lock icons show, from
 * the saved unlock pointer and a saved time per level.
 */
#include "game/menu/LevelSelection.h"

#include "engine/core/GameObject.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/PrefKeys.h"

void LevelSelection::OnEnable() {
    const int open = eng::PlayerPrefs::GetInt(keys::currentUnlockedLevel, 0);
    for (size_t i = 0; i < levelsButtons.size(); ++i) {
        const int level = static_cast<int>(i);
        // The pointer itself counts as open: a stored 3 opens levels 0 to 3.
        const bool reachable = level <= open;
        if (auto* b = levelsButtons[i].Get())
            b->interactable =
                reachable && eng::PlayerPrefs::GetInt(keys::timeForLevelCompletion(level), 0) <= 0;
        if (i < lockIcon.size())
            if (auto* icon = lockIcon[i].Get()) icon->gameObject()->SetActive(!reachable);
    }
}
