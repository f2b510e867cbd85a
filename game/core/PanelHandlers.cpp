/*
 * Connects three panels' open and close methods to the shared button animations. Each constructor
 * exposes its pair under string names. Opening collapses the buttons and then starts the chain;
 * closing shrinks them together.
 */
#include "game/core/PanelHandlers.h"

#include "game/core/PanelButtons.h"
#include "platform/core/Log.h"

namespace hh {

PausePannelHandler::PausePannelHandler() {
    ExposeMethod("OnPausePannelOpen", [this] { OnPausePannelOpen(); });
    ExposeMethod("OnPausePannelClose", [this] { OnPausePannelClose(); });
}

void PausePannelHandler::OnPausePannelOpen() {
    Debug::Log("HELLOOO");
    // Collapse has to come first: after PopInChain it would kill the tween the chain has just
    // started. The second list sets the order of appearance: Resume, MainMenu, Restart.
    PanelButtons::Collapse({Resume, MainMenu, Restart});
    PanelButtons::PopInChain({Resume, MainMenu, Restart});
}

void PausePannelHandler::OnPausePannelClose() { PanelButtons::CloseAll({Resume, Restart, MainMenu}); }

FinishPannelHandler::FinishPannelHandler() {
    ExposeMethod("OnFinishPannelOpen", [this] { OnFinishPannelOpen(); });
    ExposeMethod("OnFinishPannelClose", [this] { OnFinishPannelClose(); });
}

void FinishPannelHandler::OnFinishPannelOpen() {
    Debug::Log("HELLOOO");
    PanelButtons::Collapse({next, MainMenu, Restart});
    PanelButtons::PopInChain({next, MainMenu, Restart});
}

void FinishPannelHandler::OnFinishPannelClose() { PanelButtons::CloseAll({next, Restart, MainMenu}); }

GameOverHandler::GameOverHandler() {
    ExposeMethod("OnGOverPannelOpen", [this] { OnGOverPannelOpen(); });
    ExposeMethod("OnGOverPannelClose", [this] { OnGOverPannelClose(); });
}

void GameOverHandler::OnGOverPannelOpen() {
    Debug::Log("HELLOOO");
    PanelButtons::Collapse({MainMenu, Restart});
    PanelButtons::PopInChain({MainMenu, Restart});
}

// List order does not matter here, as CloseAll starts its tweens in one loop.
void GameOverHandler::OnGOverPannelClose() { PanelButtons::CloseAll({Restart, MainMenu}); }

}  // namespace hh
