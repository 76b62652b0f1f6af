#pragma once
// A menu scene holding the drivers screen and the company profile, as the game builds them, with
// the device clock in the test's hand.
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/store/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/company/CompanyInfo.h"
#include "game/company/CompanyProfileScreen.h"
#include "game/company/DriversManager.h"
#include "game/company/DriversRoster.h"
#include "game/company/DriversScreen.h"
#include "game/company/TimeManager.h"
#include "game/company/WallClock.h"
#include "game/core/CashManager.h"
#include "game/core/PrefKeys.h"
#include "tests/support/Harness.h"
#include "tests/support/UiDriver.h"

namespace test {

/// Device seconds as a calendar date (what the injected clock hands the game).
inline eng::DateTime AtSecond(int64_t s) {
    eng::DateTime t;
    const int64_t days = s / 86400, rest = s % 86400;
    // Civil date from days since 1970 (inverse of the game's conversion).
    const int64_t z = days + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

struct Menu {
    // A tenth of a second a frame: routes last minutes.
    Harness h{0.1};
    UiDriver ui{h};
    /// The device clock, in seconds since 1970; tests move it.
    int64_t clock = 1798761600;  // 2027-01-01 00:00:00
    DriversScreen drivers;
    CompanyInfo* profile = nullptr;

    /// `prefsFile` empty: an in-memory store. `before` runs on the store before the menu loads,
    /// at device second `at` (0: the default moment).
    explicit Menu(const std::string& prefsFile = "", const std::function<void()>& before = {},
                  int64_t at = 0) {
        if (at) clock = at;
        if (!prefsFile.empty()) h.UsePreferencesFile(prefsFile);
        h.engine().application().SetClock([this] { return AtSecond(clock); });
        eng::DataAssets::Reset<DriversRoster>();
        if (before) before();
        Load();
    }
    /// Loads the menu scene (again): what entering the menu or relaunching does.
    void Load() {
        h.Load("Company Menu", [this](eng::Scene& s) {
            const eng::Theme& t = eng::Theme::Get();
            eng::GameObject* root = s.CreateObject("Menu");
            auto* cash = root->AddComponent<CashManager>();
            eng::GameObject* canvas = t.MakeCanvas(s, "Menu Canvas", 0);
            eng::Text* amount =
                t.MakeLabel(canvas->transform(), "Cash Text", "", eng::Theme::TextStyle::Number);
            cash->cashText = amount;
            eng::GameObject* area = eng::CreateUiObject(s, "Drivers Area", canvas->transform());
            eng::RectTransform::Of(area)->Stretch();
            // Built closed and then opened, as the menu builds its screens.
            area->SetActive(false);
            drivers = BuildDriversScreen(h.engine(), *area);
            area->SetActive(true);
            eng::GameObject* side = eng::CreateUiObject(s, "Profile Area", canvas->transform());
            eng::RectTransform::Of(side)->Stretch();
            profile = BuildCompanyProfileScreen(h.engine(), *side);
            side->SetActive(false);
        });
        h.Step(2);
    }
    DriversManager& dm() { return *drivers.drivers; }
    TimeManager& tm() { return *drivers.timers; }
    TimerForLevel& route(int level) { return tm().timeForLevels.at(static_cast<size_t>(level)); }
    Driver& card(int id) { return *dm().instantiatedDriverList.at(static_cast<size_t>(id)).Get(); }
    /// Sends driver `id` on route `level` the way the route panel does.
    bool Send(int id, int level) {
        dm().BTNGetLevelID(level);
        dm().BTNCheckForAvailableDrivers();
        return dm().AssignDriverToLevel(card(id));
    }
    /// The application in the background for `seconds` of device time, then back.
    void Away(double seconds) {
        h.engine().application().NotifyPause(true);
        clock += static_cast<int64_t>(seconds);
        h.engine().RunSeconds(seconds, 0.5);
        h.engine().application().NotifyPause(false);
        h.engine().application().NotifyFocus(true);
    }
    static void Hire(int id) { eng::PlayerPrefs::SetInt(keys::DriverHired(id), 1); }
    static void UnlockAll() { eng::PlayerPrefs::SetInt(keys::currentUnlockedLevel, 19); }
};

}  // namespace test
