#pragma once

#include "platform/core/Component.h"

namespace hh {

// The device's back key toggles the pause menu and stops game time. The first press after the
// scene starts resumes (nothing visible changes); the second pauses, and so on.
class BackPressPause : public Component {
public:
    Ref<GameObject> pauseMenu;

    void Start() override;
    void Update() override;

private:
    void PauseMenu();

    bool pause = false;
};

}  // namespace hh
