#include "game/frontend/SettingPannelHandler.h"

#include "game/core/PanelButtons.h"
#include "game/frontend/Show.h"
#include "platform/core/Log.h"

namespace hh {

SettingPannelHandler::SettingPannelHandler() {
    ExposeMethod("OnSettingPannelOpen", [this] { OnSettingPannelOpen(); });
    ExposeMethod("OnSettingPannelClose", [this] { OnSettingPannelClose(); });
}

void SettingPannelHandler::OnSettingPannelOpen() {
    Debug::Log("HELLOOO");
    PanelButtons::PopInChain({music, sound, info, back});
}

// The panel hides in this same frame, so the shrink is never seen; it only leaves the two
// switches at nothing, ready to pop in at the next opening.
void SettingPannelHandler::OnSettingPannelClose() {
    PanelButtons::CloseAll({music, sound});
    Show(Logo);
    Hide(SettingPanel);
}

}  // namespace hh
