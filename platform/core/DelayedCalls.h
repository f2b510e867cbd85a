#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace hh {

class Component;

// Calls of a component's named methods after a delay in game time, once or repeating. A call keeps
// its schedule while its object is switched off; it ends only with a cancel or the component's end.
class DelayedCalls {
public:
    // period < 0 means once.
    void Schedule(Component& owner, std::string method, double due, double period);
    // Without a method name: every call of that component.
    void Cancel(const Component& owner, std::optional<std::string_view> method);
    bool IsScheduled(const Component& owner, std::optional<std::string_view> method) const;

    // Runs every call due by `now`, earliest first; calls scheduled while this runs wait for the next pass.
    void RunDue(double now);
    void Clear() { calls_.clear(); }
    std::size_t Count() const { return calls_.size(); }

private:
    struct Call {
        Component* owner = nullptr;
        std::shared_ptr<LifeToken> life;
        std::string method;
        double due = 0.0;
        double period = -1.0;
        std::uint64_t order = 0;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace hh
