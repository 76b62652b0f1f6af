// Every analytics event name the game logs is one of the index of events, letter for letter:
// checked on the names the played flows really log and on every name written in the sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/DataAssets.h"
#include "game/core/LevelDataContainer.h"
#include "game/level/GameManager.h"
#include "game/level/StartLevel.h"
#include "game/scenes/GameBoot.h"
#include "tests/game/ads/AdvertFixture.h"

namespace {

/// The index: a name, or a pattern where "#" stands for the decimal digits of a number.
const char* const kIndex[] = {
    "User_Date_Of_Birth_is_#",
    "Rate_Us_Pressed",
    "Main_Menu_Top_Bar_Drivers_Button_Pressed",
    "Main_Menu_Top_Bar_Garage_Button_Pressed",
    "Main_Menu_Top_Bar_Map_Button_Pressed",
    "Main_Menu_Top_Bar_Company_Edit_Button_Pressed",
    "Main_Menu_Top_Bar_Settings_Button_Pressed",
    "Bus# temporally  Unlocked by User ",
    "Bus#_permenantally Unlocked by User ",
    "Game_Minimized",
    "Game_Exited",
    "Playing_Free_Ride_Mode",
    "Playing_Career_Mode_Levelno_#",
    "Level_Compeleted_#",
    "Health_Remaining_For_LevelNo_# = #",
    "Total_Time_For_LevelNo_# in_seconds_#",
    "Total_Reward_Earned_By_User_#",
    "Game_Paused",
    "Game_Resumed",
    "Restart_Button_Pressed",
    "Player_Has_Entered_Fuel_Station",
    "Paying_For_Fuel_At_Fuel_Station",
    "Paying_For_TollPlaza_Ticket",
    "Crane_Button_In_Top_Bar_Pressed",
    "Player_is_Using_Bus_#",
    "Player_is_Using_Driver_#",
    "Top_Bar_Door1_Button_Pressed",
    "Top_Bar_Door2_Button_Pressed",
    "Top_Bar_WIFI_Button_Pressed",
    "Reward_Given_for_FuelStation",
    "Reward_Given_for_Refilling_On_Road",
    "Reward_Given_for_Restoring_Health",
    "Reward_Given_for_TollPlaza",
    "Reward_Given_for_Unlocking_Bus",
    "Reward_Given_for_Unlocking_Level",
    "Reward_Given_for_Multiplying_Coins",
};

// Turns an index entry into a regular expression: "#" becomes one or more digits and everything
// else must match literally. Letters, digits, underscores and spaces go in bare, because a
// backslash before a letter or digit could give it a special meaning; other characters are
// escaped. "Level_Compeleted_#" becomes "Level_Compeleted_[0-9]+". The cast keeps isalnum defined
// for negative char values.
std::regex PatternOf(const std::string& entry) {
    std::string re;
    for (char c : entry) {
        if (c == '#')
            re += "[0-9]+";
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ')
            re += c;
        else
            re += std::string("\\") + c;
    }
    return std::regex(re);
}

// The whole event has to match an entry, so an extra space at the end or a missing number makes it
// unlisted.
bool InIndex(const std::string& event) {
    for (const char* entry : kIndex)
        if (std::regex_match(event, PatternOf(entry))) return true;
    return false;
}

/// The text of an index entry up to its first number: what a call that appends a value passes.
bool IsPatternHead(const std::string& text) {
    // Only the part before the first "#" counts: "Health_Remaining_For_LevelNo_# = #" has the head
    // "Health_Remaining_For_LevelNo_". Entries without a number have no head and are passed over.
    for (std::string entry : kIndex) {
        const auto hash = entry.find('#');
        if (hash != std::string::npos && entry.substr(0, hash) == text) return true;
    }
    return false;
}

TEST(AnalyticsIndex, TheIndexReadsItsOwnExamples) {
    struct Case {
        const char* event;
        bool listed;
    };
    // Near misses matter most here: a missing number, a corrected spelling, one space in place of
    // two, and a space too many or too few at the end.
    const Case cases[] = {
        {"Level_Compeleted_0", true},
        {"Level_Compeleted_", false},
        {"Level_Completed_0", false},
        {"Bus3 temporally  Unlocked by User ", true},
        {"Bus3 temporally Unlocked by User ", false},
        {"Bus3_permenantally Unlocked by User", false},
        {"Health_Remaining_For_LevelNo_4 = 87", true},
        {"Game_Paused ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(InIndex(c.event), c.listed) << c.event;
}

// Boots the game with an in-memory event log, plays a career level and a free ride through it, and
// then checks the log both ways: each logged name is in the index, and certain expected names did
// arrive.
TEST(AnalyticsIndex, EveryEventOfThePlayedFlowsIsListed) {
    // Run-wide flags are static and outlive a test, so they are reset before the game boots.
    test::FreshRun();
    test::Harness h;
    pkg::analytics::MemoryEventLog events;
    eng::DataAssets::Reset<LevelDataContainer>();
    GameBootOptions options{&events, eng::AudioOutput::Null, std::nullopt};
    // The reward loop further down goes through AdsManager::ins, so the boot has to set up
    // adverts.
    options.adverts = true;
    BootGame(h.engine(), options);
    // A failed start ends the test here, before GameManager::ins is used.
    ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::Career(3), StartPress::Now));
    h.Step(3);
    GameManager::ins->BTNPause();
    GameManager::ins->BTNResume();
    GameManager::ins->LevelCompeleted();
    h.StepSeconds(1);
    // Types 0 to 6 are seven rewards, as many as the index has names beginning with Reward_Given.
    for (int type = 0; type <= 6; ++type) AdsManager::ins->GiveRewardToUser(type);
    GameManager::ins->BTNRestart();
    h.StepSeconds(2);
    ASSERT_TRUE(StartLevel(h.engine(), LevelChoice::FreeRide(), StartPress::Now));
    h.Step(3);
    h.engine().application().NotifyPause(true);
    // Quitting is announced last, after both rides, so that events logged on the way out are
    // checked as well.
    h.engine().application().NotifyQuit();

    // An empty log would satisfy the loop below without testing anything, so a minimum is demanded
    // first.
    ASSERT_GT(events.events.size(), 15u);
    for (const std::string& e : events.events) EXPECT_TRUE(InIndex(e)) << "'" << e << "'";
    for (const char* expected :
         {"Playing_Career_Mode_Levelno_3", "Level_Compeleted_3", "Game_Paused", "Game_Resumed",
          "Restart_Button_Pressed", "Playing_Free_Ride_Mode", "Reward_Given_for_TollPlaza",
          "Reward_Given_for_Multiplying_Coins"})
        EXPECT_TRUE(events.Saw(expected)) << expected;
}

// Scans the text of the game's sources, which also covers calls the played flows do not reach.
// Only .cpp files are read, and only calls whose argument begins with a string literal match.
TEST(AnalyticsIndex, EveryNameWrittenInTheGameSourcesIsListed) {
    namespace fs = std::filesystem;
    // LogEvent("name") logs a whole name; LogEvent("head", n) and LogEvent("head" + ...) start a
    // pattern.
    const std::regex call(R"re(LogEvent\(\s*"([^"]*)"\s*(\)|,|\+))re");
    int names = 0;
    for (const auto& file :
         fs::recursive_directory_iterator(fs::path(CITYBUS_SOURCE_DIR) / "game")) {
        if (file.path().extension() != ".cpp") continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        // The file is searched as one string, not line by line, so a call whose name stands on the
        // line after the bracket is still found.
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) {
            const std::string name = (*m)[1];
            // The character after the literal decides the rule. A closing bracket means the name
            // is complete; a comma or plus means a value follows, so "Level_Compeleted_" passes as
            // a head though it is not an event by itself.
            const bool whole = (*m)[2] == ")";
            ++names;
            EXPECT_TRUE(whole ? InIndex(name) : IsPatternHead(name))
                << file.path().filename() << ": '" << name << "'";
        }
    }
    // If the pattern stopped matching the way calls are written, the loop would find nothing and
    // pass; this count makes that fail.
    EXPECT_GT(names, 15) << "the scan found the game's calls";
}

}  // namespace
