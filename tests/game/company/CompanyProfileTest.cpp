// The company profile: names with their limit, logos and the driver's avatar, all in the store.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Transform.h"
#include "engine/data/DataFile.h"
#include "engine/ui/Icons.h"
#include "engine/ui/InputField.h"
#include "tests/game/company/MenuFixture.h"
#include "tests/support/TempDir.h"

namespace {

using test::Menu;

// Drives the company profile through its fields and buttons, then checks what the labels show and
// what the preference store keeps. Open has to run before anything is typed or tapped, since the
// fixture leaves the profile area inactive. Tests of a relaunch build a second Profile on the same
// preferences file, while tests of stored values write them before the menu loads. The last test
// needs no menu and gives CompanyLook files with one bad field each.
struct Profile : Menu {
    using Menu::Menu;
    CompanyInfo& info() { return *profile; }
    void Open() {
        // The inactive object is the area around the profile, so the parent is switched on and not
        // the profile itself.
        profile->gameObject()->transform()->parent()->gameObject()->SetActive(true);
        drivers.screen->SetActive(false);
        h.Step(2);
    }
    std::string Logo() { return info()._logoImage.Get()->text; }
    static std::string Glyph(const IconPicture& p) { return eng::Icons::Glyph(p.icon); }
};

TEST(CompanyProfile, FreshInstallShowsTheDefaults) {
    Profile m;
    m.Open();
    EXPECT_EQ(m.info()._companyNameInputField.Get()->text(), "Company Name");
    EXPECT_EQ(m.info()._driverNameInputField.Get()->text(), "Driver Name");
    EXPECT_EQ(m.info()._companyNameText.Get()->text, "Company Name");
    EXPECT_EQ(m.Logo(), Profile::Glyph(m.info()._logoButtons[0]));
}

TEST(CompanyProfile, NamesAreKeptAcrossALaunchAndAnEmptyOneFallsBack) {
    test::TempDir dir;
    {
        // The block destroys this menu before the next one opens the same file, so the second can
        // know the names only from the store.
        Profile m(dir.File("prefs.sqlite"));
        m.Open();
        ASSERT_TRUE(m.ui.Type("Company Name Input", "Sunrise Lines"));
        ASSERT_TRUE(m.ui.Type("Driver Name Input", "Jo"));
        EXPECT_EQ(m.info()._companyNameText.Get()->text, "Sunrise Lines");
    }
    {
        Profile m(dir.File("prefs.sqlite"));
        m.Open();
        EXPECT_EQ(m.info()._companyNameText.Get()->text, "Sunrise Lines");
        EXPECT_EQ(m.info()._driverNameInputField.Get()->text(), "Jo");
        // Everything selected, deleted, and the edit ended.
        ASSERT_TRUE(m.ui.Type("Company Name Input", "", false));
        // Each key is down for one step and up for the next, so Backspace has emptied the field
        // before Return ends the edit.
        for (eng::KeyCode key : {eng::KeyCode::Backspace, eng::KeyCode::Return}) {
            m.h.input().QueueKey(key, true);
            m.h.Step();
            m.h.input().QueueKey(key, false);
            m.h.Step();
        }
        EXPECT_EQ(m.info()._companyNameText.Get()->text, "") << "shown at once as saved";
    }
    // The default replaces an empty name when a menu loads, not when the edit ends.
    Profile m(dir.File("prefs.sqlite"));
    m.Open();
    EXPECT_EQ(m.info()._companyNameText.Get()->text, "Company Name");
}

TEST(CompanyProfile, NamesAreCutToWhatTheLabelsHold) {
    const std::string longName(40, 'W');
    Profile m("", [&] { eng::PlayerPrefs::SetString(keys::DriverName, longName); });
    m.Open();
    const int limit = m.info().nameLimit;
    EXPECT_EQ(m.info()._driverNameInputField.Get()->text(), std::string(limit, 'W'));
    ASSERT_TRUE(m.ui.Type("Company Name Input", "Transports Internationaux du Nord"));
    // The company name is stored under keys::PlayerName. The typed name is 33 ASCII characters
    // long, so after the cut its size in bytes equals the limit.
    EXPECT_EQ(eng::PlayerPrefs::GetString(keys::PlayerName).size(), static_cast<size_t>(limit));
    // Whole characters only, control characters out.
    EXPECT_EQ(m.info().FitName("Caf\xC3\xA9\n Bus"), "Caf\xC3\xA9 Bus");
    // The limit counts characters, not bytes: with a limit of 16, 15 letters and one two-byte
    // character make 16 characters in 17 bytes, and the second two-byte character is dropped.
    EXPECT_EQ(m.info().FitName(std::string(limit - 1, 'a') + "\xC3\xA9\xC3\xA9"),
              std::string(limit - 1, 'a') + "\xC3\xA9");
}

TEST(CompanyProfile, ChosenLogoIsKeptAndThePickerIsBuiltOnce) {
    test::TempDir dir;
    {
        Profile m(dir.File("prefs.sqlite"));
        m.Open();
        const auto buttons = static_cast<size_t>(m.info()._logoButtonsHolder.Get()->childCount());
        EXPECT_EQ(buttons, m.info()._logoButtons.size());
        m.info().InstantiateLogoButton();
        EXPECT_EQ(static_cast<size_t>(m.info()._logoButtonsHolder.Get()->childCount()), buttons);
        ASSERT_TRUE(m.ui.Tap("Edit Logo Button"));
        ASSERT_TRUE(m.ui.Tap("Logo Button 2"));
        EXPECT_FALSE(m.info()._logoPanel.Get()->activeSelf());
        EXPECT_EQ(m.Logo(), Profile::Glyph(m.info()._logoButtons[2]));
    }
    Profile m(dir.File("prefs.sqlite"));
    m.Open();
    // The store holds a zero-based index into _logoButtons, so Logo Button 2 is the third logo.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(keys::usedImage), 2);
    EXPECT_EQ(m.Logo(), Profile::Glyph(m.info()._logoButtons[2]));
}

TEST(CompanyProfile, StoredIndicesOutOfRangeShowTheFirstLogoAndFace) {
    for (int bad : {-1, 99}) {
        Profile m("", [&] {
            eng::PlayerPrefs::SetInt(keys::usedImage, bad);
            eng::PlayerPrefs::SetInt(keys::selectedDriver, bad);
        });
        m.Open();
        EXPECT_EQ(m.Logo(), Profile::Glyph(m.info()._logoButtons[0])) << bad;
        EXPECT_EQ(m.info()._avatarButton.Get()->text, Profile::Glyph(m.info()._faces[0])) << bad;
    }
}

TEST(CompanyProfile, AvatarFollowsThePlayersDriver) {
    // Driver 2 is marked as hired before the menu loads, because SelectDriverForPlaying keeps the
    // old choice when the driver is not hired.
    Profile m("", [] { Menu::Hire(2); });
    m.dm().SelectDriverForPlaying(*m.card(2).driversScriptableObj);
    m.Open();
    EXPECT_EQ(m.info()._avatarButton.Get()->text, Profile::Glyph(m.info()._faces[2]));
    EXPECT_EQ(m.info()._avatarName.Get()->text,
              "Your driver: " + m.dm().roster->allDrivers[2].DriverName);
    EXPECT_EQ(m.info()._faces.size(), m.dm().roster->allDrivers.size());
}

TEST(CompanyLook, BadDataNamesTheField) {
    test::TempDir dir;
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"logos": [{"icon": "no_such_logo", "color": [1, 1, 1]}], "nameLimit": 16})", "icon"},
        {R"({"logos": [{"icon": "star", "color": [2, 1, 1]}], "nameLimit": 16})", "color"},
        {R"({"logos": [], "nameLimit": 16})", "logos"},
        {R"({"logos": [{"icon": "star", "color": [1, 1, 1]}], "nameLimit": 500})", "nameLimit"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File("company.json");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before CompanyLook reads the file.
        std::ofstream(path) << c.text;
        try {
            CompanyLook broken(path);
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const eng::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    EXPECT_GE(CompanyLook().logos.size(), 2u);
}

}  // namespace
