#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace hh {

class Component;
class TaskScheduler;
struct TaskState;

// What a suspended task is waiting for.
struct TaskWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Condition, TaskEnd };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;            // for the two timed waits, turned into `until` on suspension
    double until = 0.0;
    std::function<bool()> condition;  // resume once it answers true
    std::weak_ptr<TaskState> other;   // resume once that task has ended
    std::int64_t sinceFrame = 0;
};

// A resumable task: a C++20 coroutine owned by a component and resumed by the engine each frame.
// It does nothing until a component starts it (Component::StartTask).
class Task {
public:
    struct promise_type {
        TaskState* state = nullptr;
        TaskWait wait;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await OtherTask();` runs the other task under the same owner and waits for its end.
    // Stopping the outer task stops the inner one too.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    explicit Task(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct Task::NestedAwaiter {
    Task inner;
    bool await_ready() const noexcept { return !inner.Valid(); }
    bool await_suspend(Handle outer);
    void await_resume() const noexcept {}
};

inline Task::NestedAwaiter Task::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// Names a started task; `co_await handle;` waits for that task to end.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> state) : state_(std::move(state)) {}

    bool IsRunning() const;
    const std::weak_ptr<TaskState>& State() const { return state_; }

    struct Awaiter {
        std::weak_ptr<TaskState> state;
        bool await_ready() const noexcept;
        void await_suspend(Task::Handle waiting) const noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::weak_ptr<TaskState> state_;
};

// The awaitables. Game-time waits freeze while the time scale is 0; real-time ones do not.
struct BasicWait {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) noexcept { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

BasicWait WaitForSeconds(float seconds);
BasicWait WaitForSecondsRealtime(float seconds);
BasicWait NextFrame();
BasicWait WaitForEndOfFrame();
BasicWait WaitUntil(std::function<bool()> condition);
BasicWait WaitWhile(std::function<bool()> condition);

}  // namespace hh
