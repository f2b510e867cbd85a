/*
 * Runs coroutine tasks on behalf of components. Start takes over the coroutine frame, runs it to
 * its first wait and records it in tasks_; ResumeFrame and ResumeEndOfFrame later resume the tasks
 * whose wait is over. Awaiters leave their wait in the promise, and Resume stamps it with the
 * clock once the task has suspended. Finish is the normal way for a task to end, while finished
 * entries stay in tasks_ until Compact or Clear, so loops by index hold steady.
 */
#include "platform/core/TaskScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

// A wait of exactly N frame steps should end on the Nth frame, whatever the rounding of the sum.
constexpr double kTimeEpsilon = 1e-6;

TaskWait MakeWait(TaskWait::Kind kind, double seconds = 0.0) {
    TaskWait wait;
    wait.kind = kind;
    wait.seconds = seconds;
    return wait;
}

}  // namespace

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Leaves the source empty, so exactly one Task ever destroys the frame.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

// Returning true keeps the outer task suspended; false lets it carry on at once. An outer task
// without a scheduler state or owner carries on without running the inner one.
bool Task::NestedAwaiter::await_suspend(Handle outer) {
    TaskState* outerState = outer.promise().state;
    if (!outerState || !outerState->owner) return false;
    // Start runs the inner task to its first wait before returning, so it may already be finished
    // here. It takes the outer task's owner and name, so StopNamed reaches both.
    std::shared_ptr<TaskState> innerState =
        outerState->scheduler->Start(*outerState->owner, outerState->name, std::move(inner));
    // The inner task may have stopped the outer one (StopAllTasks, switching its object off):
    // suspending lets the scheduler free the outer frame instead of running on.
    if (outerState->finished) return true;
    if (!innerState || innerState->finished) return false;  // ended at once: carry on without waiting
    // Through this link Finish stops the inner task when the outer one is stopped.
    outerState->inner = innerState;
    TaskWait wait = MakeWait(TaskWait::Kind::TaskEnd);
    wait.other = innerState;
    outer.promise().wait = std::move(wait);
    TaskScheduler::AddWaiter(*innerState, outer);
    return true;
}

bool TaskHandle::IsRunning() const {
    const auto state = state_.lock();
    return state && !state->finished;
}

// A task that has ended or been discarded counts as ready, so awaiting a stale or empty handle
// does not suspend.
bool TaskHandle::Awaiter::await_ready() const noexcept {
    const auto target = state.lock();
    return !target || target->finished;
}

void TaskHandle::Awaiter::await_suspend(Task::Handle waiting) const noexcept {
    TaskWait wait = MakeWait(TaskWait::Kind::TaskEnd);
    wait.other = state;
    waiting.promise().wait = std::move(wait);
    if (const auto target = state.lock()) TaskScheduler::AddWaiter(*target, waiting);
}

void TaskScheduler::AddWaiter(TaskState& target, Task::Handle waiting) {
    if (TaskState* waiter = waiting.promise().state) target.waiters.push_back(waiter->weak_from_this());
}

void TaskScheduler::ResumeWaiters(TaskState& ended) {
    // An awaiting task carries on in the same pass, as if the inner task had been a direct call.
    for (const std::weak_ptr<TaskState>& weak : std::exchange(ended.waiters, {})) {
        const auto waiter = weak.lock();
        // A running waiter is skipped because its promise may still hold the wait from its
        // previous suspension.
        if (!waiter || waiter->finished || waiter->running || !waiter->started) continue;
        const TaskWait& wait = waiter->handle.promise().wait;
        // The waiter may have moved on to another wait since it registered, so it resumes only if
        // it still awaits this very task.
        if (wait.kind == TaskWait::Kind::TaskEnd && wait.other.lock().get() == &ended) Resume(*waiter);
    }
}

BasicWait WaitForSeconds(float seconds) { return {MakeWait(TaskWait::Kind::GameSeconds, seconds)}; }
BasicWait WaitForSecondsRealtime(float seconds) { return {MakeWait(TaskWait::Kind::RealSeconds, seconds)}; }
BasicWait NextFrame() { return {MakeWait(TaskWait::Kind::NextFrame)}; }
BasicWait WaitForEndOfFrame() { return {MakeWait(TaskWait::Kind::EndOfFrame)}; }

BasicWait WaitUntil(std::function<bool()> condition) {
    TaskWait wait = MakeWait(TaskWait::Kind::Condition);
    wait.condition = std::move(condition);
    return {std::move(wait)};
}

BasicWait WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

TaskScheduler::~TaskScheduler() { Clear(); }

// Returns null for an empty task. The returned state may already be finished, if the task ended
// without waiting.
std::shared_ptr<TaskState> TaskScheduler::Start(Component& owner, std::string name, Task task) {
    Task::Handle handle = task.Release();
    if (!handle) return nullptr;
    auto state = std::make_shared<TaskState>();
    state->scheduler = this;
    state->owner = &owner;
    state->ownerLife = owner.Life();
    state->name = std::move(name);
    state->handle = handle;
    handle.promise().state = state.get();
    // Recorded and counted before the first run, so that a stop call made by the task itself finds
    // it and Finish has a count to take back.
    tasks_.push_back(state);
    ++owner.liveTasks_;
    Resume(*state);
    return state;
}

// Safe to repeat: the flag is set before anything else, so the owner's count drops once even if
// stopping the inner task or destroying the frame leads back here. Waiters are not resumed from
// here; after an outside stop they notice the end in a later ResumeFrame.
void TaskScheduler::Finish(TaskState& state) {
    if (state.finished) return;
    state.finished = true;
    // The owner pointer is followed only while its token is alive, as the task can outlast the
    // component.
    if (state.ownerLife && state.ownerLife->alive && state.owner) --state.owner->liveTasks_;
    if (state.inner) Stop(*state.inner);
    // A task cannot free its own frame while it runs; Resume frees it once the task suspends.
    if (!state.running && state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
}

void TaskScheduler::Stop(TaskState& state) { Finish(state); }

void TaskScheduler::StopNamed(const Component& owner, std::string_view name) {
    if (owner.liveTasks_ == 0) return;
    // Destroying a frame runs the destructors of its locals, which may start tasks and move the
    // vector's storage; an index and a copied pointer survive that.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const auto state = tasks_[i];
        if (!state->finished && state->owner == &owner && state->name == name) Finish(*state);
    }
}

void TaskScheduler::StopAllOf(const Component& owner) {
    if (owner.liveTasks_ == 0) return;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const auto state = tasks_[i];
        if (!state->finished && state->owner == &owner) Finish(*state);
    }
}

// Runs the task to its next suspension, then handles one of three outcomes: an error, a normal end
// or a new wait. The caller must keep the state alive throughout.
void TaskScheduler::Resume(TaskState& state) {
    if (state.finished || !state.handle) return;
    state.running = true;
    state.handle.resume();
    state.running = false;

    Task::promise_type& promise = state.handle.promise();
    // Tested before done(), because a coroutine that threw also stops at its final suspension and
    // would pass for a normal end.
    if (promise.error) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        const std::string ownerName = state.ownerLife && state.ownerLife->alive ? state.owner->DisplayName() : "?";
        Log::Error("Task '" + state.name + "' of " + ownerName + " stopped by an error: " + what);
        promise.error = nullptr;
        Finish(state);
        // The error does not spread: awaiting tasks carry on as after a normal end. Finish comes
        // first so that they see this task as finished.
        ResumeWaiters(state);
    } else if (state.handle.done()) {
        Finish(state);
        ResumeWaiters(state);
    } else if (!state.finished) {
        TaskWait& wait = promise.wait;
        wait.sinceFrame = clock_.frameCount;
        // Timed waits count from the suspension, not from when the awaitable was made: 0.5 seconds
        // awaited at game time 10.0 gives 10.5.
        if (wait.kind == TaskWait::Kind::GameSeconds) wait.until = clock_.gameTime + wait.seconds;
        if (wait.kind == TaskWait::Kind::RealSeconds) wait.until = clock_.realtimeSinceStartup + wait.seconds;
        state.started = true;
    }
    // Covers a task stopped during its own run, when Finish had to leave the frame in place.
    if (state.finished && state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
}

bool TaskScheduler::IsReady(const TaskState& state) const {
    // A task resumed in frame 7 that waits again has sinceFrame 7, so it is not ready before frame
    // 8. Waits for another task are exempt, as that task may end later in the same frame.
    const TaskWait& wait = state.handle.promise().wait;
    // Whatever the wait, a task never resumes twice in the frame it suspended in.
    if (wait.sinceFrame >= clock_.frameCount && wait.kind != TaskWait::Kind::TaskEnd) return false;
    switch (wait.kind) {
        case TaskWait::Kind::NextFrame: return true;
        // With until at 10.5, a summed time of 10.4999999 already passes, because the tolerance
        // lifts it to 10.5000009.
        case TaskWait::Kind::GameSeconds: return clock_.gameTime + kTimeEpsilon >= wait.until;
        case TaskWait::Kind::RealSeconds: return clock_.realtimeSinceStartup + kTimeEpsilon >= wait.until;
        // Left to ResumeEndOfFrame, which picks these tasks out by kind.
        case TaskWait::Kind::EndOfFrame: return false;
        case TaskWait::Kind::Condition: return !wait.condition || wait.condition();
        case TaskWait::Kind::TaskEnd: {
            const auto other = wait.other.lock();
            return !other || other->finished;
        }
    }
    return false;
}

void TaskScheduler::ResumeFrame() {
    // Tasks started while this runs have run to their first wait already; they wait for a later pass.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copy keeps the state alive and reachable if a resumed task starts others and the
        // vector reallocates.
        const std::shared_ptr<TaskState> state = tasks_[i];
        if (state->finished || state->running || !state->started) continue;
        if (!state->ownerLife->alive) {
            Finish(*state);
            continue;
        }
        bool ready = false;
        // The condition is called from here rather than inside the coroutine, so the promise
        // cannot catch what it throws. Such a failure ends this task alone and the pass goes on.
        try {
            ready = IsReady(*state);
        } catch (const std::exception& e) {
            Log::Error("Task '" + state->name + "' of " + state->owner->DisplayName() +
                       " stopped by an error in its wait condition: " + e.what());
            Finish(*state);
            continue;
        }
        if (ready) Resume(*state);
    }
    // Erasing shifts the indices, so it waits until the loop is over. Tasks that finish in
    // ResumeEndOfFrame stay listed until this point in the next pass.
    Compact();
}

void TaskScheduler::ResumeEndOfFrame() {
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TaskState> state = tasks_[i];
        if (state->finished || state->running || !state->started) continue;
        if (!state->ownerLife->alive) {
            Finish(*state);
            continue;
        }
        const TaskWait& wait = state->handle.promise().wait;
        // Each task is visited once, so one that waits again for the end of the frame resumes next frame.
        if (wait.kind == TaskWait::Kind::EndOfFrame) Resume(*state);
    }
}

void TaskScheduler::Compact() {
    // A running task is kept even when finished, because Resume still has to free its frame.
    std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& s) { return s->finished && !s->running; });
}

// Frees the frames without going through Finish, so owners are not touched and their task counts
// stay as they were.
void TaskScheduler::Clear() {
    for (const auto& state : tasks_) {
        state->running = false;
        if (state->handle) {
            state->handle.destroy();
            state->handle = {};
        }
        state->finished = true;
    }
    tasks_.clear();
}

// Counts by flag, since the list can still hold finished tasks awaiting removal.
std::size_t TaskScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace hh
