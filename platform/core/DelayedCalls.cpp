/*
 * Keeps calls of named component methods until their game time comes. RunDue gathers the due ones,
 * runs them in order of time and then of scheduling, and erases finished ones last. Until then
 * calls are only marked as cancelled, because the methods it runs may schedule or cancel others.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

constexpr double kTimeEpsilon = 1e-6;
// A repeating call with a period shorter than a frame catches up, but never without bound.
constexpr int kMaxCatchUpCalls = 100;

}  // namespace

void DelayedCalls::Schedule(Component& owner, std::string method, double due, double period) {
    calls_.push_back(Call{&owner, owner.Life(), std::move(method), due, period, nextOrder_++, false});
}

void DelayedCalls::Cancel(const Component& owner, std::optional<std::string_view> method) {
    for (Call& call : calls_)
        if (call.owner == &owner && (!method || call.method == *method)) call.cancelled = true;
}

bool DelayedCalls::IsScheduled(const Component& owner, std::optional<std::string_view> method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        // The life check keeps a dead component's calls from counting for a new one at the same
        // address.
        return !call.cancelled && call.life->alive && call.owner == &owner && (!method || call.method == *method);
    });
}

void DelayedCalls::RunDue(double now) {
    const std::uint64_t firstNew = nextOrder_;
    // The list is fixed before anything runs, so a call scheduled by one of these methods waits
    // for the next RunDue, even with no delay.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        if (!call.cancelled && call.life->alive && call.order < firstNew && call.due <= now + kTimeEpsilon)
            due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
        return calls_[a].order < calls_[b].order;
    });

    for (std::size_t index : due) {
        // Indices stay valid: calls scheduled meanwhile are appended, and nothing is erased until the end.
        for (int n = 0; n < kMaxCatchUpCalls; ++n) {
            Call& call = calls_[index];
            if (call.cancelled || !call.life->alive || call.due > now + kTimeEpsilon) break;
            Component* owner = call.owner;
            // Copied because the method may schedule more calls and move the vector's storage;
            // call must not be used after CallMethod.
            const std::string method = call.method;
            // Updated before the call, so a one-shot method can schedule itself again. A call due
            // at 1.0 with period 0.25 runs three times when now is 1.6 and is left due at 1.75.
            if (call.period < 0.0)
                call.cancelled = true;
            else
                call.due += call.period > 0.0 ? call.period : 1e-3;
            if (!owner->CallMethod(method)) {
                Log::Warning("Trying to Invoke method: " + owner->TypeName() + "." + method + " couldn't be called.");
                calls_[index].cancelled = true;
                break;
            }
        }
    }
    std::erase_if(calls_, [](const Call& call) { return call.cancelled || !call.life->alive; });
}

}  // namespace hh
