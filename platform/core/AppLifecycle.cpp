/*
 * Tracks why the player is away as one bit per reason, and raises an event only when the app as a
 * whole leaves or returns. The static queries go through the current engine.
 */
#include "platform/core/AppLifecycle.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

const char* Describe(AwayReason reason) {
    switch (reason) {
        case AwayReason::Background: return "the app went into the background";
        case AwayReason::Minimised: return "the window was minimised";
        case AwayReason::Unfocused: return "the window lost the focus";
    }
    return "away";
}

}  // namespace

AppLifecycle* AppLifecycle::Current() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<AppLifecycle>() : nullptr;
}

// With no engine or no such system the app counts as in front, so AudioSystem::OnAudio keeps
// mixing.
bool AppLifecycle::InBackground() {
    const AppLifecycle* lifecycle = Current();
    return lifecycle && lifecycle->Away();
}

std::int64_t AppLifecycle::Departures() {
    const AppLifecycle* lifecycle = Current();
    return lifecycle ? lifecycle->departures_ : 0;
}

void AppLifecycle::SetAway(AwayReason reason, bool away) {
    const auto bit = static_cast<std::uint8_t>(reason);
    const bool wasAway = Away();
    // Reasons can overlap: minimised and unfocused together, then focus regained, leaves the
    // minimised bit set and fires neither event.
    reasons_ = away ? static_cast<std::uint8_t>(reasons_ | bit) : static_cast<std::uint8_t>(reasons_ & ~bit);
    if (!wasAway && Away()) {
        // Counted before the handlers run, so they already see this departure in Departures().
        ++departures_;
        Log::Info(std::string("Away from the player: ") + Describe(reason));
        onBackground.Invoke();
    } else if (wasAway && !Away()) {
        Log::Info("Back in front of the player");
        onForeground.Invoke();
    }
}

}  // namespace hh
