#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"

namespace hh {

// A started task as the scheduler tracks it.
struct TaskState : std::enable_shared_from_this<TaskState> {
    TaskScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    std::string name;
    Task::Handle handle;
    std::shared_ptr<TaskState> inner;  // a task this one awaits with `co_await Task`
    std::vector<std::weak_ptr<TaskState>> waiters;  // tasks awaiting this one's end
    bool running = false;
    bool finished = false;  // ended by itself, by a stop or by its owner's end
    bool started = false;   // has run once, so its wait is set
};

// Runs every task of one engine: each frame resumes, in start order, the tasks whose wait is over.
class TaskScheduler {
public:
    explicit TaskScheduler(const Clock& clock) : clock_(clock) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task at once up to its first wait, as a direct call would.
    std::shared_ptr<TaskState> Start(Component& owner, std::string name, Task task);
    void Stop(TaskState& state);
    void StopNamed(const Component& owner, std::string_view name);
    void StopAllOf(const Component& owner);

    void ResumeFrame();       // every wait but the end of the frame
    void ResumeEndOfFrame();  // waits for the end of the frame
    void Clear();

    std::size_t Count() const;

public:
    // Called by the awaiters: `waiting` resumes as soon as `target` ends.
    static void AddWaiter(TaskState& target, Task::Handle waiting);

private:
    void Resume(TaskState& state);
    void ResumeWaiters(TaskState& ended);
    void Finish(TaskState& state);
    bool IsReady(const TaskState& state) const;
    void Compact();

    const Clock& clock_;
    std::vector<std::shared_ptr<TaskState>> tasks_;
};

}  // namespace hh
