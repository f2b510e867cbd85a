#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace hh {

// A list of listeners: those the scene set up, then those code added. Invoking it calls them all
// in that order. A listener that throws is logged and the others still run.
template <class... Args>
class EventHook {
public:
    using Listener = std::function<void(Args...)>;

    // Listeners set by the scene builder; RemoveAllListeners leaves them in place.
    void AddPersistentListener(Listener listener) { persistent_.push_back({nextId_++, std::move(listener)}); }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        runtime_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { runtime_.clear(); }

    int ListenerCount() const { return static_cast<int>(persistent_.size() + runtime_.size()); }

    void Invoke(Args... args) const {
        // Copies, so a listener may add or remove listeners while the hook runs.
        const std::vector<Entry> persistent = persistent_;
        const std::vector<Entry> runtime = runtime_;
        for (const Entry& e : persistent) Call(e, args...);
        for (const Entry& e : runtime) Call(e, args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };

    static void Call(const Entry& e, Args... args) {
        try {
            e.listener(args...);
        } catch (const std::exception& error) {
            Log::Error(std::string("Event listener failed: ") + error.what());
        }
    }

    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    int nextId_ = 1;
};

}  // namespace hh
