/*
 * Plays one career level without a player and reports the outcome as log lines and an exit code.
 * The Run coroutine checks that a level is under way, subscribes to the stop and gift events,
 * attaches the pilots and then polls once a frame for the complete screen, a held bus or the time
 * limit. Update works beside it and closes full-screen adverts. The stop handlers log progress and
 * set heldSince_, which the poll reads to tell a stuck bus. Run finishes through End, which stores
 * the code for AutopilotExitCode and asks the application to quit.
 */
#include "app/demos/AutopilotRun.h"

#include <cstdio>
#include <string>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/KeyPilot.h"
#include "app/autopilot/LightPilot.h"
#include "app/autopilot/RefuelPilot.h"
#include "app/autopilot/TerminalPilot.h"
#include "app/autopilot/TollPilot.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/GiftCollectorUI.h"
#include "game/level/LevelsManager.h"
#include "game/level/PathRenderer.h"
#include "game/platform/AdSdk.h"
#include "packages/adsdk/LocalAdNetwork.h"
#include "packages/vehicle/VehicleController.h"

namespace app {

namespace {

// Kept outside the behaviour, so it can still be read once that object is gone.
int g_exitCode = 0;

class AutopilotRun : public eng::Behaviour {
public:
    // Counted in game time from the moment Run finds the level started, so a paused game does not
    // use it up.
    double limitSeconds = 900;
    std::string shotDir;
    AutopilotDriver driver = AutopilotDriver::Controller;

    void Start() override { StartRoutine(Run()); }
    /// A full-screen advert covers the game: close it the way a player does, with its close
    /// button, once it has been up for a moment. A rewarded advert is the refuel pilot's, who
    /// watches it to the end for its reward; only one without a countdown is closed. Adverts run
    /// on the unscaled clock, so this works on the paused complete screen too.
    void Update() override {
        // With no network, or one of another type, the cast gives null and there is nothing to
        // close.
        auto* network = dynamic_cast<pkg::adsdk::LocalAdNetwork*>(AdSdk::Current());
        const auto open = network ? network->Open() : std::nullopt;
        if (!open) return;
        if (open->format == pkg::adsdk::AdFormat::Rewarded && open->openSeconds >= 0) return;
        const double shownFor = network->Now() - open->openedAt;
        if (shownFor < kCloseAfterSeconds) return;
        eng::GameObject* close =
            eng::Engine::Current().scenes().persistentScene().Find("Test Advert Close Button");
        auto* button = close ? close->GetComponent<eng::Button>() : nullptr;
        // closing_ holds the opening time of the advert already pressed. One opened at 12.0 is
        // pressed at about 12.4; if it is still open a frame later the times match and it is left
        // alone. Without a button closing_ stays as it was, so the next frame tries again.
        if (!button || closing_ == open->openedAt) return;
        closing_ = open->openedAt;  // one press per advert; the close lands next frame
        button->onClick.Invoke();
        std::printf("autopilot: closed %s at %.1f s\n", pkg::adsdk::ToString(open->format),
                    shownFor);
        std::fflush(stdout);
    }
    // The events are static and can outlive this object, so its handlers must come off. Run may
    // have ended before subscribing, so this can also meet handlers that were never added.
    void OnDisable() override {
        LevelsManager::busStop1Trigger.Unsubscribe(this, &AutopilotRun::AtPickUp);
        LevelsManager::busStop2Trigger.Unsubscribe(this, &AutopilotRun::AtDropOff);
        GiftCollectorUI::OnGiftCollected.Unsubscribe(this, &AutopilotRun::AtGift);
    }

private:
    float LevelSeconds() const { return eng::Time::time() - startedAt_; }
    // currentLevel counts from 0 and the log from 1, so 4 prints as 5; 0 means there is no
    // GameManager.
    int LevelNumber() const { return GameManager::ins ? GameManager::ins->currentLevel + 1 : 0; }

    /// What traffic has cost the drive so far, for reading a slow run's log.
    std::string Waits() const {
        // The key driver leaves pilot_ empty, so its log lines carry no waiting times.
        if (!pilot_) return "";
        char text[120];
        std::snprintf(text, sizeof text,
                      "; gave way %.1f s to cars and %.1f s to pedestrians, edged on %d times",
                      pilot_->carWaitSeconds(), pilot_->pedestrianWaitSeconds(), pilot_->edgedOn());
        return text;
    }
    void AtPickUp() {
        // Copied into the delayed call below, because currentBusStop may have moved on by the time
        // the picture is taken.
        const int stop = LevelsManager::ins ? LevelsManager::ins->currentBusStop : 0;
        std::printf("autopilot: reached pick-up stop %d at %.1f s (timer %s%s)\n", stop,
                    LevelSeconds(), FormatTimer(LevelsManager::totalSecondsElapsed).c_str(),
                    Waits().c_str());
        std::fflush(stdout);
        heldSince_ = eng::Time::time();
        // A moment into the cut-scene, when the stop camera shows the door.
        Invoke([this, stop] { Shot("stop-" + std::to_string(stop) + ".png"); }, 2.5f);
    }
    void Shot(const std::string& name) {
        eng::Renderer* r = eng::Renderer::Current();
        if (shotDir.empty() || !r || !r->hasGL()) return;
        r->RenderNow();
        if (r->SaveScreenshot(shotDir + "/" + name))
            std::printf("autopilot: screenshot %s/%s\n", shotDir.c_str(), name.c_str());
    }
    void AtGift() {
        // Taken at the event, so the log gives the time of the gift and not of the delayed
        // reading.
        const float at = LevelSeconds();
        // The counter may hear of the gift after this run does: read it a moment later.
        Invoke(
            [this, at] {
                eng::GameObject* counter = eng::FindObject("Gift Counter Text");
                auto* text = counter ? counter->GetComponent<eng::Text>() : nullptr;
                std::printf("autopilot: collected a gift at %.1f s (%s)\n", at,
                            text ? text->text.c_str() : "no counter");
                std::fflush(stdout);
                Shot("gift.png");
            },
            0.3f);
    }
    void AtDropOff() {
        std::printf("autopilot: reached the drop-off stop at %.1f s%s\n", LevelSeconds(),
                    Waits().c_str());
        std::fflush(stdout);
        heldSince_ = eng::Time::time();
    }

    // Returns to its caller after asking to quit, so Run has to co_return after a failure or it
    // would carry on with the level.
    void End(int code, const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        g_exitCode = code;
        eng::Engine::Current().application().Quit();
    }

    /// The level's start (StartLevel with StartPress::Now) has pressed the start button: the
    /// route controller runs.
    static bool LevelStarted() {
        return LevelsManager::ins && LevelsManager::ins->isActiveAndEnabled();
    }

    /// The autopilot stops at toll plazas (and buys the ticket) and at red and yellow lights.
    static void WatchTollsAndLights(eng::Scene& scene, Autopilot& wheel) {
        TollPilot* toll = AttachTollPilot(scene, wheel);
        toll->onTicket = [](const std::string& plaza, int price) {
            std::printf("autopilot: bought toll ticket at %s for %d\n", plaza.c_str(), price);
            std::fflush(stdout);
        };
        toll->onWatchedAdvert = [](const std::string& plaza) {
            std::printf("autopilot: watched rewarded advert for the toll ticket at %s\n",
                        plaza.c_str());
            std::fflush(stdout);
        };
        toll->onTopUp = [](int amount) {
            std::printf("autopilot: the profile has too little cash for the toll, credited %d\n",
                        amount);
        };
        AttachLightPilot(scene, wheel)->onWaited = [](float seconds) {
            std::printf("autopilot: waited %.1f s at a red light\n", seconds);
            std::fflush(stdout);
        };
    }

    /// A level's intro shows a skip button; the autopilot presses it as a player would, the
    /// moment it shows, so the drive starts at once.
    void SkipIntro() {
        eng::GameObject* skip = eng::FindObject("Skip Button");
        // Run calls this every frame while it waits, so the check for a visible button keeps a
        // hidden one from being pressed again and again.
        if (!skip || !skip->activeInHierarchy()) return;
        if (auto* button = skip->GetComponent<eng::Button>()) {
            button->onClick.Invoke();
            std::printf("autopilot: skipped the level intro\n");
            std::fflush(stdout);
        }
    }

    // Returns false only when the chosen driver could not be attached; a missing terminal or
    // refuel pilot is accepted. The key driver gets no toll or light pilot, since both work on an
    // Autopilot, while the refuel pilot is tried for either driver.
    bool TakeTheWheel() {
        eng::Scene& scene = eng::Engine::Current().scenes().activeScene();
        const bool keys = driver == AutopilotDriver::Keys;
        if (!keys) pilot_ = AttachAutopilot(scene);
        if (keys ? !AttachKeyPilot(scene) : !pilot_) return false;
        if (pilot_) WatchTollsAndLights(scene, *pilot_.Get());
        if (eng::GameObject* bus = scene.FindWithTag("Player"))
            if (auto* terminals = bus->GetComponent<TerminalPilot>())
                terminals->onMoment = [this](const std::string& name) { Shot(name); };
        if (RefuelPilot* refuel = AttachRefuelPilot(scene)) {
            refuel->onRefuelled = [](const std::string& station, int price) {
                if (station.empty())
                    std::printf("autopilot: refuelled on the road (empty tank) for %d\n", price);
                else
                    std::printf("autopilot: refuelled at %s for %d\n", station.c_str(), price);
                std::fflush(stdout);
            };
            refuel->onWatchedAdvert = [](const std::string& station) {
                if (station.empty())
                    std::printf("autopilot: watched rewarded advert for fuel on the road\n");
                else
                    std::printf("autopilot: watched rewarded advert for fuel at %s\n",
                                station.c_str());
                std::fflush(stdout);
            };
            refuel->onTopUp = [](int amount) {
                std::printf(
                    "autopilot: too little cash for fuel and no adverts in this run, credited "
                    "%d\n",
                    amount);
            };
        }
        return true;
    }

    eng::Routine Run() {
        co_await eng::NextFrame{};
        if (!LevelStarted()) {
            End(3, "autopilot: level " + std::to_string(LevelNumber()) +
                       " not complete: no career level started (is this a career level?)");
            co_return;
        }
        // Set before the handlers are subscribed, as their log lines count from it, and those are
        // subscribed before a driver can move the bus to a stop.
        startedAt_ = eng::Time::time();
        LevelsManager::busStop1Trigger.Subscribe(this, &AutopilotRun::AtPickUp);
        LevelsManager::busStop2Trigger.Subscribe(this, &AutopilotRun::AtDropOff);
        GiftCollectorUI::OnGiftCollected.Subscribe(this, &AutopilotRun::AtGift);
        co_await eng::NextFrame{};
        SkipIntro();
        if (!TakeTheWheel()) {
            End(3, "autopilot: level " + std::to_string(LevelNumber()) +
                       " not complete: no bus or route line in the scene");
            co_return;
        }
        std::printf("autopilot: level %d started\n", LevelNumber());
        co_await eng::WaitForSecondsRealtime{1};
        Shot("start.png");
        for (;;) {
            co_await eng::NextFrame{};
            SkipIntro();
            GameManager* gm = GameManager::ins;
            // An active Canvas[2] is taken as the complete screen. It is tested first, so a level
            // that finishes in the frame in which the time runs out still counts.
            if (gm && gm->Canvas[2] && gm->Canvas[2]->activeSelf()) break;
            // Forces do not move a kinematic body, so the bus cannot drive on. That only ends the
            // run with no cut-scene set and more than 20 s of game time since the last stop was
            // reached: for a stop at 100 s, once the clock passes 120 s.
            const bool held = heldSince_ >= 0 && LevelsManager::ins && LevelsManager::ins->busRb &&
                              LevelsManager::ins->busRb->isKinematic();
            if (held && !LevelsManager::ins->cutscene && eng::Time::time() - heldSince_ > 20) {
                End(3, "autopilot: level " + std::to_string(LevelNumber()) +
                           " not complete: the bus is held at a stop and no stop cut-scene "
                           "lets it "
                           "go on");
                co_return;
            }
            // Tested after the held bus, so that the more exact reason is the one reported.
            if (LevelSeconds() > limitSeconds) {
                End(3, "autopilot: level " + std::to_string(LevelNumber()) +
                           " not complete: no arrival within " +
                           std::to_string(static_cast<int>(limitSeconds)) + " s");
                co_return;
            }
        }
        // Read before the wait below, so the reported time is the one at which the screen
        // appeared.
        const float took = static_cast<float>(LevelsManager::totalSecondsElapsed);
        // Said at once (and flushed) so a test can kill the game right on the complete screen.
        std::printf("autopilot: level %d complete screen shown\n", LevelNumber());
        std::fflush(stdout);
        co_await eng::WaitForSecondsRealtime{9};  // the complete screen reveals its rows
        Shot("complete.png");
        // Looked up again after the wait; without a GameManager the reward and the stars print as
        // 0. starsToShow counts from 0, so 2 prints as 3 stars.
        GameManager* gm = GameManager::ins;
        char line[160];
        std::snprintf(line, sizeof line,
                      "autopilot: level %d complete in %.0f s, reward %d, stars %d", LevelNumber(),
                      took, gm ? gm->levelCompRewards[3] : 0, gm ? gm->starsToShow + 1 : 0);
        End(0, line);
    }

    static constexpr double kCloseAfterSeconds = 0.4;
    eng::Ref<Autopilot> pilot_;
    float startedAt_ = 0;
    // Game time at which the last stop was reached, or -1 before the first.
    float heldSince_ = -1;
    double closing_ = -1;
};

}  // namespace

void StartAutopilotRun(eng::Engine& engine, double limitSeconds, std::string shotDir,
                       AutopilotDriver driver) {
    eng::GameObject* go = engine.scenes().persistentScene().CreateObject("Autopilot Run");
    auto* run = go->AddComponent<AutopilotRun>();
    // The fields are filled in after AddComponent returns, which is in time because Run reads them
    // only after its first wait for a frame.
    run->limitSeconds = limitSeconds;
    run->shotDir = std::move(shotDir);
    run->driver = driver;
}

int AutopilotExitCode() {
    return g_exitCode;
}

}  // namespace app
