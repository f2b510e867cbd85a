#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/core/EventHook.h"

namespace hh {

// Why the player cannot see the game right now. On a phone the app goes into the background (the
// app switcher, the home key, the screen going off, an advert over it); on a desktop the window is
// minimised or another window has the focus. Input scripts send Background as a phone would.
enum class AwayReason : std::uint8_t {
    Background = 1,
    Minimised = 2,
    Unfocused = 4,
};

// Whether the app is in front of the player. The game is away while any reason holds, and back
// when the last one clears; each way logs one line. Code that must act at once (silence the sound,
// make the settings durable) listens to the hooks; code that acts in its own frame step (the level's
// pause) compares Departures() with the count it saw last, so a trip away that began and ended
// between two of its frames (a desktop window minimised and restored while the game loop waited)
// still counts.
//
// Code asks through the statics, on the current engine; with no engine, or an engine without this
// service, the app is always in front.
class AppLifecycle : public EngineSystem {
public:
    static AppLifecycle* Current();
    static bool InBackground();
    static std::int64_t Departures();

    void SetAway(AwayReason reason, bool away);
    void EnterBackground() { SetAway(AwayReason::Background, true); }
    void EnterForeground() { SetAway(AwayReason::Background, false); }

    bool Away() const { return reasons_ != 0; }
    std::int64_t DepartureCount() const { return departures_; }

    // The app left the player's sight / came back. Raised once per trip, not once per reason.
    EventHook<> onBackground;
    EventHook<> onForeground;

private:
    std::uint8_t reasons_ = 0;
    std::int64_t departures_ = 0;
};

}  // namespace hh
