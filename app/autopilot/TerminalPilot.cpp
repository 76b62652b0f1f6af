/*
 * Polls the terminals' cut-scene flags and turns them into log lines, counts and picture moments,
 * leaving the bus and the terminals as they are. AttachTerminalPilot fills the two lists once;
 * Update then deals with pictures first, followed by arrivals at pick-ups, finished boardings and
 * arrivals at departures. As a flag can stay set for many frames, Reported remembers what has been
 * told so that a line is printed once.
 */
#include "app/autopilot/TerminalPilot.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/terminal/FirstTerminal.h"
#include "game/terminal/PassengerWalkToBus.h"
#include "game/terminal/TerminalDeparture.h"

namespace app {

namespace {

/// The terminal's place in the city: the parent of its trigger box.
std::string PlaceOf(const eng::Behaviour& terminal) {
    // A terminal with no parent goes by its own name.
    const eng::Transform* parent = terminal.transform()->parent();
    return parent ? parent->gameObject()->name() : terminal.gameObject()->name();
}

}  // namespace

// Asks and records in one step, so callers put it last in their conditions: asked earlier, it
// would mark an event before it had happened and the event would go untold. Keys are compared by
// address and not read through.
bool TerminalPilot::Reported(const void* terminal) {
    if (std::find(reported_.begin(), reported_.end(), terminal) != reported_.end()) return true;
    reported_.push_back(terminal);
    return false;
}

// Takes the pictures that have fallen due. shots_ counts those done, and k, already raised,
// numbers them from 1. If a slow frame jumps from 5 s to 11 s with times 6, 10, 14, pictures 1 and
// 2 are both taken. The times must rise, as the loop stops at the first one not yet due.
void TerminalPilot::Moments(const char* kind, std::initializer_list<float> after) {
    if (cutSceneStart_ < 0) cutSceneStart_ = eng::Time::time();
    const float since = eng::Time::time() - cutSceneStart_;
    int k = 0;
    for (float at : after) {
        if (k++ < shots_) continue;
        if (since < at) break;
        ++shots_;
        if (onMoment) onMoment(std::string("terminal-") + kind + "-" + std::to_string(k) + ".png");
    }
}

void TerminalPilot::Update() {
    bool playing = false;
    for (auto& ref : pickUps)
        if (FirstTerminal* t = ref.Get(); t && t->_isCutScenePlayed && t->isActiveAndEnabled()) {
            playing = true;
            Moments("boarding", {6, 10, 14});
        }
    for (auto& ref : departures)
        if (TerminalDeparture* t = ref.Get(); t && t->_isCutScenePlayed) {
            playing = true;
            Moments("departure", {2, 3.5f});
        }
    // One clock and one count serve all the terminals, so they are cleared when nothing plays; the
    // next cut-scene begins again at picture 1.
    if (!playing) {
        cutSceneStart_ = -1;
        shots_ = 0;
    }
    for (auto& ref : pickUps) {
        FirstTerminal* t = ref.Get();
        // The flag's address is the key here and the terminal's own address is the key for
        // boarding, so the two events are reported separately.
        if (!t || !t->_isCutScenePlayed || Reported(&t->_isCutScenePlayed)) continue;
        std::printf("autopilot: reached the pick-up terminal %s at %.1f s\n", PlaceOf(*t).c_str(),
                    eng::Time::time());
        std::fflush(stdout);
    }
    for (auto& ref : pickUps) {
        FirstTerminal* t = ref.Get();
        // Handed back: the terminal retires its own object once its crowd has boarded.
        if (!t || !t->_isCutScenePlayed || t->gameObject()->activeInHierarchy() || Reported(t))
            continue;
        // Boarded: got in through a door (seated, or gone to the back with every seat taken).
        int boarded = 0;
        for (auto& p : t->_spawnnedPedestrians)
            if (p)
                if (auto* w = p->GetComponent<PassengerWalkToBus>();
                    w && (w->IsPedestrianPathCompeleted ||
                          w->TerminalPassengerState == TerminalPassengerState::InsideBus))
                    ++boarded;
        ++boardings_;
        std::printf("autopilot: boarded %d at %s (%.1f s)\n", boarded, PlaceOf(*t).c_str(),
                    eng::Time::time());
        std::fflush(stdout);
    }
    for (auto& ref : departures) {
        TerminalDeparture* t = ref.Get();
        if (!t || !t->_isCutScenePlayed || Reported(t)) continue;
        ++departuresReached_;
        std::printf("autopilot: reached the departure terminal %s at %.1f s\n", PlaceOf(*t).c_str(),
                    eng::Time::time());
        std::fflush(stdout);
    }
}

TerminalPilot* AttachTerminalPilot(eng::Scene& scene) {
    eng::GameObject* bus = scene.FindWithTag("Player");
    if (!bus) return nullptr;
    auto* pilot = bus->AddComponent<TerminalPilot>();
    // Every terminal's box stands on a site under the one "Terminals" root: walking it spares
    // two searches of the whole city in the level's first frames.
    eng::GameObject* root = scene.Find("Terminals", true);
    // Looks exactly two levels down, root to site to box. Without the root the pilot keeps empty
    // lists and reports nothing.
    for (int i = 0; root && i < root->transform()->childCount(); ++i) {
        eng::Transform* site = root->transform()->GetChild(i);
        for (int k = 0; k < site->childCount(); ++k) {
            eng::GameObject* box = site->GetChild(k)->gameObject();
            if (auto* t = box->GetComponent<FirstTerminal>()) pilot->pickUps.push_back(t);
            if (auto* t = box->GetComponent<TerminalDeparture>()) pilot->departures.push_back(t);
        }
    }
    return pilot;
}

}  // namespace app
