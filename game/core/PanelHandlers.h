#pragma once

#include "platform/core/Component.h"

namespace hh {

// The button animations of the three overlay panels, bound by the scene to each panel's showing
// and hiding. Each opening pops the buttons from nothing, whatever size the last one left them at:
// a panel hidden at once, without its close, would otherwise open with nothing to pop.
class PausePannelHandler : public Component {
public:
    Ref<GameObject> Resume;
    Ref<GameObject> Restart;
    Ref<GameObject> MainMenu;

    PausePannelHandler();
    void OnPausePannelOpen();
    void OnPausePannelClose();
};

class FinishPannelHandler : public Component {
public:
    Ref<GameObject> next;
    Ref<GameObject> Restart;
    Ref<GameObject> MainMenu;

    FinishPannelHandler();
    void OnFinishPannelOpen();
    void OnFinishPannelClose();
};

class GameOverHandler : public Component {
public:
    Ref<GameObject> Restart;
    Ref<GameObject> MainMenu;

    GameOverHandler();
    void OnGOverPannelOpen();
    void OnGOverPannelClose();
};

}  // namespace hh
