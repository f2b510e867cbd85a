#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace hh {

// The device's back key pauses a running level (the pause menu shows and game time stops) and
// resumes a paused one, whichever way it was paused. Behind a result screen it does nothing: a
// pause there would stop the time the next level starts with.
//
// Leaving the app (the home key, the app switcher, the screen going off, a desktop window
// minimised or unfocused) pauses the level the same way, but never resumes it: coming back shows
// the pause menu and waits for the player. Behind a result screen leaving changes nothing either.
class BackPressPause : public Component {
public:
    Ref<GameObject> pauseMenu;

    void Start() override;
    void Update() override;

private:
    void PauseMenu();
    void PauseForLeaving();
    bool Paused() const;

    bool pause = false;  // the level is paused
    std::int64_t departuresSeen_ = 0;
};

}  // namespace hh
