#include "game/frontend/ExitPanel.h"

#include "game/frontend/Show.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace hh {

ExitPanel::ExitPanel() {
    ExposeMethod("Yes", [this] { Yes(); });
    ExposeMethod("No", [this] { No(); });
}

void ExitPanel::Start() { isExit = false; }

void ExitPanel::Update() {
    if (Input::GetKeyDown(Key::Escape)) ExitDialog();
}

void ExitPanel::Yes() { Application::Quit(); }

void ExitPanel::No() {
    Hide(exitDialog);
    Show(logo);
}

// The flag is taken from the dialog before it flips: No and the menu's own buttons open and close
// the dialog without telling this panel, and a press after them must still do what the player
// sees coming, rather than "closing" a dialog that is already closed.
void ExitPanel::ExitDialog() {
    if (exitDialog) isExit = exitDialog->ActiveSelf();
    isExit = !isExit;
    if (isExit) {
        Show(exitDialog);
        Hide(logo);
        Hide(infoPanel);
        Hide(settingPanel);
    } else {
        Hide(exitDialog);
        Show(logo);
    }
}

}  // namespace hh
