#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

class Behaviour;

/// Runs every timed sequence and delayed call of the engine, at the frame points where each kind
/// of wait resumes. Sequences belong to a behaviour and end with it.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return running_; }

    /// After Update: frame, game-time, real-time, predicate and child-sequence waits.
    void ResumeFrameWaits();
    void ResumeEndOfFrame();
    void ResumeFixedStep();

    void Invoke(Behaviour* owner, std::function<void()> fn, float delay, float repeatRate);
    void CancelInvokes(const Behaviour* owner);
    bool IsInvoking(const Behaviour* owner) const;
    /// After Update: runs delayed calls whose game time has come.
    void RunInvokes();
    /// Drops everything the behaviour owns; called when it is destroyed.
    void Forget(const Behaviour* owner);

private:
    struct Slot {
        Routine::Handle coroutine;
        Behaviour* owner = nullptr;
        uint32_t generation = 1;
        uint64_t suspendedPass = 0;
        uint64_t suspendedFrame = 0;
        bool running = false;   // inside resume() right now
        bool stopping = false;  // asked to stop while running
    };
    struct InvokeEntry {
        Behaviour* owner;
        std::function<void()> fn;
        double due;
        float repeatRate;
        bool cancelled = false;
    };

    void Resume(uint32_t index);
    void Finish(uint32_t index);
    bool Ready(const Slot& slot, WaitKind phase) const;
    void ResumePhase(WaitKind phase);
    void ResumeParentsOfFinished();

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<InvokeEntry> invokes_;
    size_t running_ = 0;
    // Sequences each behaviour owns: switching off a crowd of behaviours that run none (most
    // of them) then skips the walk over every slot.
    std::unordered_map<const Behaviour*, uint32_t> owned_;
    uint64_t pass_ = 0;
    bool invoking_ = false;
};

}  // namespace eng
