#pragma once
// One play of the game in a child process of its own, as a fresh start of the game would be,
// so no static game state leaks from one play into the next. The child gets a temporary folder
// for its store and logs, plays with its stdout and the log silenced, and sends its figures back
// as bytes through a pipe.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"

struct ChildResult {
    bool ok = false;  // the child exited with 0
    std::vector<char> bytes;
};

/// `play(folder, bytes)` runs in the child; it fills `bytes` and says whether the play succeeded.
inline ChildResult RunInChild(
    const std::string& tag,
    const std::function<bool(const std::string&, std::vector<char>&)>& play) {
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The game's own lines would repeat for every play; the figures say it all.
        if (!std::freopen("/dev/null", "w", stdout)) std::_Exit(4);
        eng::log::SetQuiet(true);
        const std::string folder = std::filesystem::temp_directory_path() /
                                   ("citybus-" + tag + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        std::vector<char> bytes;
        const bool played = play(folder, bytes);
        std::filesystem::remove_all(folder);
        const char* at = bytes.data();
        size_t left = bytes.size();
        while (left > 0) {
            const ssize_t n = write(fds[1], at, left);
            if (n <= 0) break;
            at += n;
            left -= static_cast<size_t>(n);
        }
        close(fds[1]);
        std::fflush(stdout);
        std::_Exit(played && left == 0 ? 0 : 3);
    }
    close(fds[1]);
    char buffer[1 << 16];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}
