#pragma once

#include "platform/core/Component.h"

namespace hh {

// A level played with a mouse, as on a desktop: while the level is in play the game holds the
// pointer (hidden, every movement turning the view, a click firing). It gives it back, and takes
// it again when play carries on, whenever the player needs a pointer or is not playing: the
// briefing, the pause menu (the back key, the pause button), a result screen, the on-screen
// controls showing (the mouse works them as a finger), the app away from the player. Leaving the
// level gives it back for good.
class LevelPointerCapture : public Component {
public:
    Ref<GameObject> pauseMenu;
    Ref<GameObject> briefing;
    Ref<GameObject> touchControls;

    void LateUpdate() override;
    void OnDisable() override;

    // Whether the level is in play with nothing over it that wants a pointer.
    bool WantsPointer() const;
};

}  // namespace hh
