/*
 * Builds the hidden about panel: a short text, three link buttons and a back button. Two
 * components on the panel share the work: CompanyInfo holds the link addresses and opens them,
 * while InfoPannelHandler gets handles to the four buttons and takes the back press. The body and
 * the buttons start at zero scale, so activating the panel alone shows only its backdrop;
 * something must scale them up afterwards.
 */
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
    m.ui.CompactGroup(panel, 110);
    m.CompactModal(panel, {472, 258}, {258, 472});
    Text& credits = m.Caption("Credits", body, kCentre, {0, 110}, {1000, 150},
                              "Ten nights. One house. Find what it hides and get out before your light dies.", 36);
    m.ui.Compact(credits.gameObject(), CompactPlace::At(kCentre, {0, 50}, {440, 50}, 14),
                 CompactPlace::At(kCentre, {0, 120}, {240, 100}, 14));
    auto& links = panel.AddComponent<CompanyInfo>();
    links.FacebookLink = menu_links::kFacebookPage;
    links.FacebookPageNumber = menu_links::kFacebookPageNumber;
    links.TwitterLink = menu_links::kTwitterProfile;
    links.TwitterPageId = menu_links::kTwitterUserId;
    links.YoutubeLink = menu_links::kYoutubeChannel;
    auto& handler = panel.AddComponent<InfoPannelHandler>();
    // On a small screen the three links go in a row on a landscape one, a column on a portrait one.
    int link = 0;
    // Shrinks a button to nothing, gives it its compact place and returns its handle. The place
    // depends on how many buttons came before: calls 0 to 2 are links, at x -150, 0 and 150 in
    // landscape or y 30, -26 and -82 in portrait, and a later call gets the back button's place.
    const auto popIn = [&m, &link](Button& button) {
        button.transform().SetLocalScale(glm::vec3(0.0f));
        if (link < 3)
            m.ui.Compact(button.gameObject(), CompactPlace::At(kCentre, {-150.0f + 150.0f * static_cast<float>(link), -24}, {140, 48}, 14),
                         CompactPlace::At(kCentre, {0, 30.0f - 56.0f * static_cast<float>(link)}, {200, 48}, 16));
        else
            m.ui.Compact(button.gameObject(), CompactPlace::At(kCentre, {0, -90}, {48, 48}),
                         CompactPlace::At(kCentre, {0, -170}, {48, 48}));
        // Counted up after placing, so the first button gets index 0. The lambda holds the counter
        // by reference, which is fine as it is called only inside this builder.
        ++link;
        return Ref<GameObject>(button.gameObject());
    };
    handler.fb = popIn(m.TextButton("Fb", body, kCentre, {-340, -60}, {300, 110}, "FACEBOOK",
                                    Call(links, &CompanyInfo::LikeUsFaceBook)));
    handler.twitter = popIn(m.TextButton("Twitter", body, kCentre, {0, -60}, {300, 110}, "TWITTER",
                                         Call(links, &CompanyInfo::LikeUsTwitter)));
    handler.youtube = popIn(m.TextButton("Youtube", body, kCentre, {340, -60}, {300, 110}, "YOUTUBE",
                                         Call(links, &CompanyInfo::LikeUsYoutube)));
    // Has to be the fourth popIn call; made earlier, it would take a link's place and push a link
    // into the small 48 dp square.
    handler.back = popIn(m.IconButton("InfoBack", body, kCentre, {0, -230}, 130, "icon_back",
                                      Call(handler, &InfoPannelHandler::OnInfoPannelClose)));
    handler.InfoPannel = panel;
    body.transform.SetLocalScale(glm::vec3(0.0f));  // the menu scales it in
    panel.SetActive(false);
    return {panel, handler};
}

}  // namespace hh
