#pragma once

#include "platform/core/Component.h"

namespace hh {

// The device's back key pauses a running level (the pause menu shows and game time stops) and
// resumes a paused one, whichever way it was paused. Behind a result screen it does nothing: a
// pause there would stop the time the next level starts with.
class BackPressPause : public Component {
public:
    Ref<GameObject> pauseMenu;

    void Start() override;
    void Update() override;

private:
    void PauseMenu();

    bool pause = false;  // the level is paused
};

}  // namespace hh
