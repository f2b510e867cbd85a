#include "game/frontend/CompanyInfo.h"
#include "game/frontend/InfoPannelHandler.h"
#include "game/scenes/menus/MenuLinks.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

InfoPanelHandles BuildInfoPanel(MenuUi& m, GameObject& canvas) {
    GameObject& panel = m.Modal("InfoPannel", canvas, {1200, 700}, "THE HOUSE");
    GameObject& body = MenuUi::BodyOf(panel);
    m.Caption("Credits", body, kCentre, {0, 110}, {1000, 150},
              "Ten nights. One house. Find what it hides and get out before your light dies.", 36);
    auto& links = panel.AddComponent<CompanyInfo>();
    links.FacebookLink = menu_links::kFacebookPage;
    links.FacebookPageNumber = menu_links::kFacebookPageNumber;
    links.TwitterLink = menu_links::kTwitterProfile;
    links.TwitterPageId = menu_links::kTwitterUserId;
    links.YoutubeLink = menu_links::kYoutubeChannel;
    auto& handler = panel.AddComponent<InfoPannelHandler>();
    const auto popIn = [](Button& button) {
        button.transform().SetLocalScale(glm::vec3(0.0f));
        return Ref<GameObject>(button.gameObject());
    };
    handler.fb = popIn(m.TextButton("Fb", body, kCentre, {-340, -60}, {300, 110}, "FACEBOOK",
                                    Call(links, &CompanyInfo::LikeUsFaceBook)));
    handler.twitter = popIn(m.TextButton("Twitter", body, kCentre, {0, -60}, {300, 110}, "TWITTER",
                                         Call(links, &CompanyInfo::LikeUsTwitter)));
    handler.youtube = popIn(m.TextButton("Youtube", body, kCentre, {340, -60}, {300, 110}, "YOUTUBE",
                                         Call(links, &CompanyInfo::LikeUsYoutube)));
    handler.back = popIn(m.IconButton("InfoBack", body, kCentre, {0, -230}, 130, "icon_back",
                                      Call(handler, &InfoPannelHandler::OnInfoPannelClose)));
    handler.InfoPannel = panel;
    body.transform.SetLocalScale(glm::vec3(0.0f));  // the menu scales it in
    panel.SetActive(false);
    return {panel, handler};
}

}  // namespace hh
