/*
 * Passes platform events on to the game and supplies the default clock and link opener. Each
 * notification reaches the live behaviours first, if an engine is running, and then the
 * subscribers of the matching event. Pause and quit are filtered by stored flags, while focus
 * changes are forwarded every time.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <ctime>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

extern char** environ;

namespace eng {

namespace {
DateTime SystemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so July 2024 arrives as 124 and 6.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool SpawnBrowser(const std::string& url) {
    // The link goes to the opener as one argument vector entry: no shell ever parses it.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so rc is logged rather than errno.
    const int rc =
        posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        log::Error("could not start xdg-open to open a link (error {})", rc);
        return false;
    }
    // Reap the opener off the main thread so it leaves no zombie and never stalls a frame.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
}  // namespace

Application::Application() : clock_(SystemNow), opener_(SpawnBrowser) {}

void Application::NotifyPause(bool paused) {
    if (paused == paused_) return;
    // Stored before the callbacks run, so a handler that asks paused() sees the new state.
    paused_ = paused;
    if (Engine* e = Engine::TryCurrent())
        e->behaviours().ForEach([&](Behaviour* b) { b->OnApplicationPause(paused); });
    pauseChanged.Raise(paused);
}

void Application::NotifyFocus(bool focused) {
    if (Engine* e = Engine::TryCurrent())
        e->behaviours().ForEach([&](Behaviour* b) { b->OnApplicationFocus(focused); });
    focusChanged.Raise(focused);
}

void Application::NotifyQuit() {
    if (quitNotified_) return;
    // Set before notifying, so a handler that calls NotifyQuit again returns at once instead of
    // recursing.
    quitNotified_ = true;
    if (Engine* e = Engine::TryCurrent())
        e->behaviours().ForEach([](Behaviour* b) { b->OnApplicationQuit(); });
    quitting.Raise();
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebLink(url)) {
        log::Error("refused to open '{}': only http and https links are opened", url);
        return false;
    }
    return opener_(std::string(url));
}

}  // namespace eng
