/*
 * Drives coroutine-based timed sequences and delayed calls. A co_await inside a sequence records
 * its wait condition in the promise, and a later phase resumes the coroutine once Ready finds that
 * condition met. Start places the coroutine in a slot and runs it to its first wait; Finish frees
 * the slot when the sequence ends or is stopped. Handles count slots from 1, so index 0 means no
 * sequence. Resumed code can start or stop other sequences, so a slot must be looked up again by
 * index after a resume.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>

#include "engine/core/SlotFreeList.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace eng {

namespace {
double GameTime() {
    return Time::State().time;
}
double RealTime() {
    return Time::State().realtimeSinceStartup;
}
uint64_t Frame() {
    return Time::State().frameCount;
}
}  // namespace

// --- awaitables -------------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Behaviour code does not use exceptions; if one escapes anyway, end this sequence only.
    try {
        // Rethrowing lets the handlers below see the type of the current exception. Neither lets
        // it out, so the coroutine goes on to its final suspend point, done() turns true and
        // Resume finishes the slot.
        throw;
    } catch (const std::exception& e) {
        log::Error("a timed sequence ended with an exception: {}", e.what());
    } catch (...) {
        log::Error("a timed sequence ended with an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameTime;
    // The deadline is fixed when the wait begins: 1.5 seconds asked for at game time 12.0 gives
    // 13.5, and the first frame check at or past 13.5 resumes the sequence.
    until = GameTime() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    until = RealTime() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    predicate = std::move(w.predicate);
    predicateWanted = true;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::Until;
    predicate = std::move(w.predicate);
    // Shares WaitKind::Until with WaitUntil; only the wanted result differs, so Ready needs a
    // single test for both.
    predicateWanted = false;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(FixedStep) {
    wait = WaitKind::FixedStep;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(RoutineHandle other) {
    wait = WaitKind::Routine;
    waitFor = other;
    return {};
}

// --- scheduler --------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.coroutine) s.coroutine.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    // From here the scheduler owns the coroutine frame and must destroy it, in Finish or in the
    // destructor.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint32_t index = TakeSlot(slots_, free_);
    Slot& slot = slots_[index - 1];
    slot.coroutine = h;
    slot.owner = owner;
    slot.running = false;
    slot.stopping = false;
    ++running_;
    ++owned_[owner];
    // Built before Resume, which may finish this slot or move the vector and leave the slot
    // reference dangling.
    const RoutineHandle handle{index, slot.generation};
    // A sequence runs up to its first wait right away.
    Resume(index);
    return handle;
}

void RoutineScheduler::Resume(uint32_t index) {
    slots_[index - 1].running = true;
    // A copy of the coroutine handle points at the frame itself, so it stays valid when the slot
    // vector moves during resume().
    Routine::Handle h = slots_[index - 1].coroutine;
    // Cleared so that the test after resume() sees only a wait set during this run, not the one
    // that has just ended.
    h.promise().wait = WaitKind::None;
    h.resume();
    // The sequence may have started others, which can move the slot vector.
    Slot& slot = slots_[index - 1];
    slot.running = false;
    if (h.done() || slot.stopping || h.promise().wait == WaitKind::None) {
        Finish(index);
        return;
    }
    // Both stamps stop a second resume too early: the pass number guards end-of-frame and physics
    // waits, the frame number guards the rest.
    slot.suspendedPass = pass_;
    slot.suspendedFrame = Frame();
}

void RoutineScheduler::Finish(uint32_t index) {
    Slot& slot = slots_[index - 1];
    if (!slot.coroutine) return;
    slot.coroutine.destroy();
    slot.coroutine = {};
    // The entry goes when the count reaches zero, because StopAll takes the mere presence of an
    // owner to mean it has sequences.
    if (auto it = owned_.find(slot.owner); it != owned_.end() && --it->second == 0)
        owned_.erase(it);
    slot.owner = nullptr;
    ReturnSlot(slots_, free_, index);
    --running_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = slots_[handle.index - 1];
    if (slot.running)
        slot.stopping = true;  // it is on the stack now; end it once it yields
    else
        Finish(handle.index);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    if (!owned_.contains(owner)) return;
    for (uint32_t i = 1; i <= slots_.size(); ++i) {
        Slot& slot = slots_[i - 1];
        if (!slot.coroutine || slot.owner != owner) continue;
        // A coroutine may not be destroyed while it is executing, so a behaviour that stops its
        // own sequences only marks the current one; Resume finishes it at its next suspension.
        if (slot.running)
            slot.stopping = true;
        else
            Finish(i);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.index == 0 || handle.index > slots_.size()) return false;
    const Slot& slot = slots_[handle.index - 1];
    // A slot can be reused, so the generation must match as well as the index. A sequence asked to
    // stop counts as ended at once, even before its frame is destroyed.
    return slot.coroutine && slot.generation == handle.generation && !slot.stopping;
}

bool RoutineScheduler::Ready(const Slot& slot, WaitKind phase) const {
    const auto& p = slot.coroutine.promise();
    if (slot.running || slot.stopping) return false;
    // These waits compare passes, not frames, so a sequence can resume at several physics steps
    // within one frame, but not twice in one pass.
    if (phase == WaitKind::EndOfFrame || phase == WaitKind::FixedStep)
        return p.wait == phase && slot.suspendedPass != pass_;
    if (slot.suspendedFrame >= Frame()) return false;  // never twice in the frame it waited
    switch (p.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return GameTime() >= p.until;
        case WaitKind::RealTime:
            return RealTime() >= p.until;
        case WaitKind::Until:
            // An empty predicate counts as met, for WaitUntil and WaitWhile alike.
            return !p.predicate || p.predicate() == p.predicateWanted;
        case WaitKind::Routine:
            return !IsRunning(p.waitFor);
        default:
            return false;
    }
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
    ++pass_;
    // The count is taken up front, so slots appended by resumed sequences are left for a later
    // pass.
    const uint32_t n = static_cast<uint32_t>(slots_.size());
    for (uint32_t i = 1; i <= n; ++i) {
        if (!slots_[i - 1].coroutine) continue;
        if (Ready(slots_[i - 1], phase)) Resume(i);
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    ResumePhase(WaitKind::NextFrame);
    ResumeParentsOfFinished();
}

void RoutineScheduler::ResumeParentsOfFinished() {
    // A sequence waiting on another carries on in the frame that the other one ends.
    for (bool progressed = true; progressed;) {
        // Repeats until a full walk resumes nothing, since one ending can release another. If slot
        // 1 waits on 2 and 2 on 3, which has ended, the first walk resumes 2; if that ends, the
        // second resumes 1.
        progressed = false;
        for (uint32_t i = 1; i <= slots_.size(); ++i) {
            const Slot& slot = slots_[i - 1];
            if (!slot.coroutine || slot.running || slot.stopping) continue;
            const auto& p = slot.coroutine.promise();
            if (p.wait != WaitKind::Routine || IsRunning(p.waitFor)) continue;
            Resume(i);
            progressed = true;
        }
    }
}
void RoutineScheduler::ResumeEndOfFrame() {
    ResumePhase(WaitKind::EndOfFrame);
}
void RoutineScheduler::ResumeFixedStep() {
    ResumePhase(WaitKind::FixedStep);
}

void RoutineScheduler::Invoke(Behaviour* owner, std::function<void()> fn, float delay,
                              float repeatRate) {
    invokes_.push_back({owner, std::move(fn), GameTime() + delay, repeatRate});
}

void RoutineScheduler::CancelInvokes(const Behaviour* owner) {
    for (auto& e : invokes_)
        if (e.owner == owner) e.cancelled = true;
    // RunInvokes walks the list by index, so while it runs, entries are only marked and it erases
    // them itself at the end.
    if (!invoking_) std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner) const {
    for (const auto& e : invokes_)
        if (e.owner == owner && !e.cancelled) return true;
    return false;
}

void RoutineScheduler::RunInvokes() {
    invoking_ = true;
    const double now = GameTime();
    // Calls added by the functions run below land past this count and wait for the next run.
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || now < invokes_[i].due) continue;
        // Copied because the function may call Invoke, which can reallocate the list while it is
        // still executing.
        auto fn = invokes_[i].fn;
        // The next time counts from the due time, not from now, so the rhythm does not drift: due
        // 2.0 at rate 0.5, run at 2.3, is next due at 2.5. Each run makes at most one call per
        // entry, so a long frame is caught up over later runs.
        if (invokes_[i].repeatRate > 0)
            invokes_[i].due += invokes_[i].repeatRate;
        else
            invokes_[i].cancelled = true;
        fn();
    }
    invoking_ = false;
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void RoutineScheduler::Forget(const Behaviour* owner) {
    // A sequence of this owner that is executing now outlives this call until it yields. The owner
    // pointer it keeps is only compared or used as a map key here, not dereferenced.
    StopAll(owner);
    CancelInvokes(owner);
}

}  // namespace eng
