#pragma once
// A menu scene holding the garage as the game builds it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/store/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/BusSelection.h"
#include "game/core/CashManager.h"
#include "game/garage/BusSelectionManager.h"
#include "game/garage/GarageScreen.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"

namespace test {

struct Garage {
    std::unique_ptr<Harness> own;
    Harness& h;
    UiDriver ui{h};
    GarageScreen screen;

    /// With a harness of its own; `prefsFile` empty keeps the store in memory.
    explicit Garage(const std::string& prefsFile = "", const std::function<void()>& before = {})
        : own(std::make_unique<Harness>()), h(*own) {
        if (!prefsFile.empty()) h.UsePreferencesFile(prefsFile);
        if (before) before();
        Load();
    }
    /// In a harness the test set up (one with the advert coordinator, say).
    explicit Garage(Harness& harness) : h(harness) { Load(); }

    /// Loads the menu scene (again): what every entry to the menu does.
    void Load() {
        eng::DataAssets::Get<BusSelection>().selectedBus = 3;  // whatever the last visit chose
        h.Load("Garage Menu", [this](eng::Scene& s) {
            const eng::Theme& t = eng::Theme::Get();
            auto* cash = s.CreateObject("Menu")->AddComponent<CashManager>();
            eng::GameObject* canvas = t.MakeCanvas(s, "Menu Canvas", 0);
            cash->cashText =
                t.MakeLabel(canvas->transform(), "Cash Text", "", eng::Theme::TextStyle::Number);
            eng::GameObject* area = eng::CreateUiObject(s, "Garage Area", canvas->transform());
            eng::RectTransform::Of(area)->Stretch();
            screen = BuildGarageScreen(h.engine(), *area);
        });
        h.Step(2);
    }
    BusSelectionManager& gm() { return *screen.garage; }
    BusSelection& catalogue() { return eng::DataAssets::Get<BusSelection>(); }
    int ShownCopies() {
        int shown = 0;
        for (auto& b : gm()._busses) shown += b.Get() && b.Get()->activeSelf();
        return shown;
    }
};

}  // namespace test
