/*
 * Opening hands all four buttons to one pop-in chain; closing resets the three links, shows the
 * logo and hides the settings panel as well as this one, so the player lands on the menu.
 */
#include "game/frontend/InfoPannelHandler.h"

#include "game/core/PanelButtons.h"
#include "game/frontend/Show.h"
#include "platform/core/Log.h"

namespace hh {

InfoPannelHandler::InfoPannelHandler() {
    ExposeMethod("OnInfoPannelOpen", [this] { OnInfoPannelOpen(); });
    ExposeMethod("OnInfoPannelClose", [this] { OnInfoPannelClose(); });
}

void InfoPannelHandler::OnInfoPannelOpen() {
    Debug::Log("HELLOOO");
    PanelButtons::PopInChain({fb, twitter, youtube, back});
}

void InfoPannelHandler::OnInfoPannelClose() {
    PanelButtons::CloseAll({fb, twitter, youtube});
    if (Logo) Logo->gameObject().SetActive(true);
    Hide(SettingPanel);
    Hide(InfoPannel);
}

}  // namespace hh
