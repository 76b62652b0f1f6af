/*
 * Exercises eng::Preferences, a typed key-value store, against real files in temporary folders.
 * Writes stay in memory until Save() commits them, so a typical case writes and saves in one
 * object or a forked child, then opens another store on the same path and compares. The first
 * group covers typed reads, persistence, a kill in mid-save and a garbage file that is moved
 * aside. The second covers paths the store refuses, where it still answers reads but leaves what
 * sits at the path alone. Forked children report through exit codes or a pipe, because a gtest
 * failure recorded in a child does not reach the parent.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
    // The first read returned a default without storing it, so the key still does not exist.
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
    // The writer leaves through _exit, so neither its store nor its copy of `dir` is destroyed.
    // What the parent finds on disk is therefore the work of Save() alone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::Preferences p(path);
        p.SetInt("totalCash", 4200);
        // The quotes and SQL in this value must come back unchanged, which shows that it is stored
        // as data and does not become part of a statement.
        p.SetString("PlayerName", "Night Owl Buses; DROP TABLE prefs;--'");
        p.SetFloat("Timer_Level_3", 12.5f);
        p.Save();
        p.SetInt("totalCash", 99);  // never saved: lost with the process
        // Save() settled the first three writes, so just the later totalCash still counts as
        // pending. Any other count ends the child with 3.
        _exit(p.PendingCount() == 1 ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so this check comes first.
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
    // The child sends a round's number after Save() has succeeded, which makes the last number in
    // the pipe a lower bound for what the file holds.
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With this copy closed, a write after the parent's end is gone stops the child with
        // SIGPIPE. Otherwise the child would fill the pipe and then block forever.
        close(pipefd[0]);
        eng::Preferences p(path);
        for (int round = 1;; ++round) {
            // Each round gives the same 50 keys and one string its own number, so a half-applied
            // save would show up as a mix of rounds.
            for (int k = 0; k < 50; ++k) p.SetInt("key" + std::to_string(k), round);
            p.SetString("round", std::to_string(round));
            if (!p.Save()) _exit(4);
            // Writes this small are atomic on a pipe, so the parent cannot see half a number when
            // the kill lands.
            if (write(pipefd[1], &round, sizeof round) != sizeof round) _exit(5);
        }
    }
    // The parent must drop its write end, or the draining loop after the kill would wait forever
    // instead of reaching end of file.
    close(pipefd[1]);
    int committed = 0;
    // Waiting for round 40 makes the kill land in a writer that has been overwriting existing
    // values for a while, not in one still starting up.
    while (committed < 40)
        ASSERT_EQ(read(pipefd[0], &committed, sizeof committed),
                  static_cast<ssize_t>(sizeof committed));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The writer may have gone on a few rounds before the kill landed: the last round it
    // reported is still in the pipe.
    for (int later = 0; read(pipefd[0], &later, sizeof later) == sizeof later;) committed = later;
    close(pipefd[0]);
    // Death by signal rules out that the child had already stopped by itself with code 4 or 5.
    ASSERT_TRUE(WIFSIGNALED(status));

    eng::Preferences p(path);
    EXPECT_TRUE(p.movedAsidePath().empty()) << "a killed writer must not leave an unreadable file";
    const int round = p.GetInt("key0");
    // Whatever was committed last is there whole: every key from the same round.
    EXPECT_GE(round, committed);
    // The kill may land after a commit but before its report. If the pipe ended with 57, the file
    // may hold 57 or 58, but not 59, because that round starts after 58 is reported.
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
        // The cast keeps the low eight bits: i = 7 gives 259, written as 3. As 37 is odd, every
        // byte value turns up, zero included.
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(i * 37));
    }
    {
        // This store has to be gone before `again` opens the path, because a file that another
        // live store holds is refused. The inner braces end it in time.
        eng::Preferences p(path);
        EXPECT_EQ(p.GetInt("totalCash"), 0);
        // Moving a broken file aside counts as recovery, not as a refusal, so saving must still
        // work.
        EXPECT_FALSE(p.refused()) << p.refusal();
        ASSERT_FALSE(p.movedAsidePath().empty());
        EXPECT_TRUE(std::filesystem::exists(p.movedAsidePath()))
            << "the old file is kept for inspection";
        // The fresh store works and persists.
        p.SetInt("totalCash", 10);
        EXPECT_TRUE(p.Save());
    }
    eng::Preferences again(path);
    EXPECT_EQ(again.GetInt("totalCash"), 10);
    // An empty path here shows that the replacement file was itself readable and was not moved
    // aside in turn.
    EXPECT_TRUE(again.movedAsidePath().empty());
}

}  // namespace

namespace store_refusals {

// What sits at the store path, made by each case; none of it is ours to rename or overwrite.
struct Obstacle {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // path as their argument.
    void (*make)(const std::string& path);
    const char* said;  // what the refusal calls it
};

// Compares the kind of file, not its contents. The error_code overload does not throw: a path that
// has vanished has the type not_found and so gives false.
bool SameThingStillThere(const std::string& path, std::filesystem::file_type type) {
    std::error_code ec;
    return std::filesystem::status(path, ec).type() == type;
}

TEST(PreferencesRefusals, WhatIsNotOurStoreIsLeftUntouchedAndTheStoreRunsInMemory) {
    eng::log::SetQuiet(true);
    const Obstacle cases[] = {
        {"a folder with contents",
         [](const std::string& p) {
             std::filesystem::create_directory(p);
             // The temporary stream closes at the end of this statement, so the contents are on
             // disk before the store looks at the folder.
             std::ofstream(p + "/keep.txt") << "mine";
         },
         "is a folder"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "is a device or pipe"},
    };
    for (const Obstacle& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir.File("prefs.sqlite");
        c.make(path);
        // Recorded before the store touches the path, as the value to compare with afterwards.
        const auto type = std::filesystem::symlink_status(path).type();
        {
            eng::Preferences p(path);
            EXPECT_TRUE(p.refused());
            // The message has to name the path and the reason together, as in ".../prefs.sqlite is
            // a folder".
            EXPECT_NE(p.refusal().find(path + " " + c.said), std::string::npos) << p.refusal();
            EXPECT_TRUE(p.movedAsidePath().empty());
            p.SetInt("totalCash", 5);
            EXPECT_EQ(p.GetInt("totalCash"), 5);  // the run goes on in memory
            EXPECT_FALSE(p.Save());
            EXPECT_FALSE(p.Saved());
        }
        EXPECT_TRUE(SameThingStillThere(path, type));
        if (type == std::filesystem::file_type::directory) {
            EXPECT_TRUE(std::filesystem::exists(path + "/keep.txt"));
        }
        // Nothing was created beside it either (no moved-aside copy, no journal).
        size_t entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
            ++entries;
        EXPECT_EQ(entries, 1u);
    }
}

TEST(PreferencesRefusals, TheSystemsNullDeviceIsNeverMoved) {
    eng::log::SetQuiet(true);
    {
        // Root may have the right to rename this node, so the refusal has to rest on the kind of
        // file and not on a failed rename.
        eng::Preferences p("/dev/null");
        EXPECT_TRUE(p.refused());
        EXPECT_NE(p.refusal().find("device"), std::string::npos) << p.refusal();
    }
    EXPECT_TRUE(SameThingStillThere("/dev/null", std::filesystem::file_type::character));
    EXPECT_TRUE(std::filesystem::status("/dev/null").type() ==
                std::filesystem::file_type::character);
}

TEST(PreferencesRefusals, ASecondStoreOnTheSameFileIsRefusedAndLosesNothing) {
    eng::log::SetQuiet(true);
    test::TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    {
        eng::Preferences first(path);
        ASSERT_FALSE(first.refused()) << first.refusal();
        first.SetInt("totalCash", 100);
        ASSERT_TRUE(first.Save());
        // Opened while `first` is alive and has already saved, so the file is a valid store and
        // the refusal can only be about its being in use.
        eng::Preferences second(path);
        EXPECT_TRUE(second.refused());
        EXPECT_NE(second.refusal().find("in use"), std::string::npos) << second.refusal();
        EXPECT_TRUE(second.movedAsidePath().empty());
        // This value stays in the refused store's memory. The save by `first` below must still
        // succeed and must not pick it up.
        second.SetInt("totalCash", 1);
        EXPECT_FALSE(second.Save());
        first.SetInt("totalCash", 250);
        EXPECT_TRUE(first.Save());
    }
    eng::Preferences again(path);
    EXPECT_FALSE(again.refused());
    // 250 is the last value saved by `first`; 100 would mean its second save was lost, and 1 that
    // the refused store had written.
    EXPECT_EQ(again.GetInt("totalCash"), 250);
}

// Runs `body` as an unprivileged user (root reads and writes any file whatever its mode), in a
// child process; returns the child's exit code.
int AsUnprivileged(const std::function<int()>& body, uid_t uid = 65534) {
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. A run that is not root skips the switch. Code 90 reports a failed switch, and 99
        // below a child that did not exit normally; the bodies use small codes of their own.
        if (geteuid() == 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(90);
        // Leaving with _exit keeps the child from running the parent's destructors and the rest of
        // the test program. The body's own locals are already destroyed by then.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(PreferencesRefusals, AGoodStoreBlockedByPermissionsIsNeitherMovedNorForgotten) {
    eng::log::SetQuiet(true);
    test::TempDir dir;
    // Opening the folder to everyone leaves the file's mode as the one obstacle in the first case.
    // The child could rename the file there, so finding it in place means something.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const std::string path = dir.File("prefs.sqlite");
    {
        eng::Preferences p(path);
        p.SetInt("totalCash", 12345);
        p.SetInt("currentUnlockedLevel", 7);
        ASSERT_TRUE(p.Save());
    }
    // A file we may not read or write: refused, left where it is with its contents.
    chmod(path.c_str(), 0);
    // The codes tell the failures apart: 1 not refused, 2 moved aside, 3 a save that claims
    // success.
    EXPECT_EQ(AsUnprivileged([&] {
                  eng::Preferences p(path);
                  if (!p.refused()) return 1;
                  if (!p.movedAsidePath().empty()) return 2;
                  p.SetInt("totalCash", 1);
                  return p.Save() ? 3 : 0;
              }),
              0);
    chmod(path.c_str(), 0644);
    {
        eng::Preferences p(path);
        EXPECT_EQ(p.GetInt("totalCash"), 12345);
    }
    // A readable store in a folder we may not write: refused, but its progress is still read.
    chmod(path.c_str(), 0644);
    // This is mode 0755. Users other than the owner can still reach and read the store but cannot
    // create files beside it.
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                        std::filesystem::perms::others_exec);
    EXPECT_EQ(AsUnprivileged([&] {
                  eng::Preferences p(path);
                  if (!p.refused()) return 1;
                  // Being refused must not hide the saved progress: both values are read from disk
                  // although Save() goes on to fail.
                  if (p.GetInt("totalCash") != 12345 || p.GetInt("currentUnlockedLevel") != 7)
                      return 2;
                  return p.Save() ? 3 : 0;
              }),
              0);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    eng::Preferences p(path);
    EXPECT_EQ(p.GetInt("totalCash"), 12345);
    EXPECT_EQ(p.GetInt("currentUnlockedLevel"), 7);
}

TEST(UserDataFolder, WithoutAnyHomeItRefusesInsteadOfASharedFolder) {
    // Copied into strings because the pointers from getenv may not survive the setenv below.
    const std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    test::TempDir dir;
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(eng::UserDataFolder("citybus"), dir.File("citybus"));
    // The child has no XDG_DATA_HOME, no HOME and (run by root) a user id that the user
    // database does not know.
    EXPECT_EQ(AsUnprivileged(
                  [] {
                      // The child changes its own copy of the environment, so the parent's
                      // variables stay as they are.
                      unsetenv("XDG_DATA_HOME");
                      unsetenv("HOME");
                      try {
                          // Two outcomes pass: a folder outside the temporary directory, or the
                          // exception. The rfind call with position 0 is a starts-with test, so
                          // with /tmp as the temporary directory, /tmp/citybus would give 1.
                          const std::string folder = eng::UserDataFolder("citybus");
                          // The unprivileged user's home from the user database is fine; a shared
                          // temporary folder is not.
                          return folder.rfind(std::filesystem::temp_directory_path().string(), 0) ==
                                         0
                                     ? 1
                                     : 0;
                      } catch (const eng::NoUserDataFolder& e) {
                          // The message has to mention HOME, so that the user learns which
                          // variable to set.
                          return std::string(e.what()).find("HOME") != std::string::npos ? 0 : 2;
                      }
                  },
                  54321),
              0);
    // The environment belongs to the whole process, so later tests would see the temporary folder
    // without this. A variable that was set but empty ends up unset.
    if (xdg.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    (void)home;
}

}  // namespace store_refusals
