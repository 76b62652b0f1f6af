#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/Preferences.h"
#include "tests/support/TempDir.h"

namespace {

TEST(Preferences, TypedReadsWithDefaults) {
    eng::log::SetQuiet(true);
    eng::Preferences p("");
    EXPECT_EQ(p.GetInt("totalCash"), 0);
    EXPECT_EQ(p.GetInt("missing", 7), 7);
    EXPECT_FALSE(p.HasKey("totalCash"));
    p.SetInt("totalCash", 1500);
    p.SetFloat("gyroSensi", 0.75f);
    p.SetString("PlayerName", "Blue Line");
    EXPECT_TRUE(p.HasKey("totalCash"));
    EXPECT_EQ(p.GetInt("totalCash"), 1500);
    EXPECT_FLOAT_EQ(p.GetFloat("gyroSensi"), 0.75f);
    EXPECT_EQ(p.GetString("PlayerName"), "Blue Line");
    // A key read as another type gives the default, not a converted value.
    EXPECT_EQ(p.GetInt("gyroSensi", -1), -1);
    EXPECT_EQ(p.GetString("totalCash", "none"), "none");
    // Keys are case-sensitive.
    EXPECT_FALSE(p.HasKey("TotalCash"));
}

TEST(Preferences, SavedValuesSurviveTheProcessAndUnsavedOnesDoNot) {
    eng::log::SetQuiet(true);
    test::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::Preferences p(path);
        p.SetInt("totalCash", 4200);
        p.SetString("PlayerName", "Night Owl Buses; DROP TABLE prefs;--'");
        p.SetFloat("Timer_Level_3", 12.5f);
        p.Save();
        p.SetInt("totalCash", 99);  // never saved: lost with the process
        _exit(p.PendingCount() == 1 ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    eng::Preferences p(path);
    EXPECT_EQ(p.GetInt("totalCash"), 4200);
    EXPECT_EQ(p.GetString("PlayerName"), "Night Owl Buses; DROP TABLE prefs;--'");
    EXPECT_FLOAT_EQ(p.GetFloat("Timer_Level_3"), 12.5f);
    EXPECT_TRUE(p.movedAsidePath().empty());
}

TEST(Preferences, KillDuringASaveLoopLeavesTheLastCommittedState) {
    eng::log::SetQuiet(true);
    test::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipefd[0]);
        eng::Preferences p(path);
        for (int round = 1;; ++round) {
            for (int k = 0; k < 50; ++k) p.SetInt("key" + std::to_string(k), round);
            p.SetString("round", std::to_string(round));
            if (!p.Save()) _exit(4);
            if (write(pipefd[1], &round, sizeof round) != sizeof round) _exit(5);
        }
    }
    close(pipefd[1]);
    int committed = 0;
    while (committed < 40)
        ASSERT_EQ(read(pipefd[0], &committed, sizeof committed),
                  static_cast<ssize_t>(sizeof committed));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipefd[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    eng::Preferences p(path);
    EXPECT_TRUE(p.movedAsidePath().empty()) << "a killed writer must not leave an unreadable file";
    const int round = p.GetInt("key0");
    // Whatever was committed last is there whole: every key from the same round.
    EXPECT_GE(round, committed);
    EXPECT_LE(round, committed + 1);
    for (int k = 0; k < 50; ++k) EXPECT_EQ(p.GetInt("key" + std::to_string(k)), round) << k;
    EXPECT_EQ(p.GetString("round"), std::to_string(round));
}

TEST(Preferences, GarbageFileIsMovedAsideAndDefaultsAreRead) {
    eng::log::SetQuiet(true);
    test::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    {
        std::ofstream out(path, std::ios::binary);
        out << "this is not a database, just the remains of a bad write";
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(i * 37));
    }
    eng::Preferences p(path);
    EXPECT_EQ(p.GetInt("totalCash"), 0);
    ASSERT_FALSE(p.movedAsidePath().empty());
    EXPECT_TRUE(std::filesystem::exists(p.movedAsidePath()))
        << "the old file is kept for inspection";
    // The fresh store works and persists.
    p.SetInt("totalCash", 10);
    EXPECT_TRUE(p.Save());
    eng::Preferences again(path);
    EXPECT_EQ(again.GetInt("totalCash"), 10);
    EXPECT_TRUE(again.movedAsidePath().empty());
}

}  // namespace
