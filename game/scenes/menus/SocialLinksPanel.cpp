/*
 * Builds the social links group on a canvas: a backdrop, a framed body, a title, five link buttons
 * and a back button, with separate landscape and portrait places for small screens. A table drives
 * the link buttons, pairing each label with the MainMenuHandler method it calls. The items are
 * gathered in a local list so that they can all be hidden at the end, and opening the group then
 * has the menu run "CountDown" by name. The caller gets back the hidden group and three of the
 * buttons.
 */
#include <vector>

#include "game/frontend/MainMenuHandler.h"
#include "game/scenes/EnableEvent.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

SocialLinksHandles BuildSocialLinks(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    SocialLinksHandles made;
    // A panel like the others; its items, the body first, are what the menu reveals one by one.
    GameObject& group = m.ui.Fill("Socialmediabutton", canvas);
    m.ui.AddImage(group, kMenuBackdrop);
    made.group = group;
    // Every item put in here is a child of the group, not of the body, so showing the body leaves
    // the title and buttons hidden until their own turn.
    std::vector<GameObject*> items;
    GameObject& body = m.ui.Rect("SocialBody", group, kCentre, {0, 20}, {1400, 720});
    m.Picture(body, "panel_background", true);
    m.ui.CompactGroup(group, 110);
    m.ui.Compact(body, CompactPlace::At(kCentre, {0, 0}, {472, 258}), CompactPlace::At(kCentre, {0, 0}, {258, 472}));
    items.push_back(&body);
    items.push_back(
        &m.Caption("SocialTitle", group, kCentre, {0, 250}, {800, 100}, "SPREAD THE FEAR", 64, kMenuBlood)
             .gameObject());
    m.ui.Compact(*items.back(), CompactPlace::At(kCentre, {0, 100}, {300, 30}, 20),
                 CompactPlace::At(kCentre, {0, 190}, {240, 30}, 18));
    const struct {
        const char* name;
        const char* label;
        glm::vec2 at;
        void (MainMenuHandler::*operation)();
        glm::vec2 compactAt;  // on a small landscape screen: three and two, in dp
    } links[] = {
        {"Facebook", "FACEBOOK", {-420, 80}, &MainMenuHandler::Fb, {-150, 40}},
        {"Twitter", "TWITTER", {0, 80}, &MainMenuHandler::Twitter, {0, 40}},
        {"PrivacyPolicy", "PRIVACY", {420, 80}, &MainMenuHandler::Privacy, {150, 40}},
        {"RateUs", "RATE US", {-210, -60}, &MainMenuHandler::RateUsButtonClick, {-75, -16}},
        {"MoreGames", "MORE GAMES", {210, -60}, &MainMenuHandler::MoreGamesButtonClick, {75, -16}},
    };
    // Each row drops by 56, so the five buttons, 48 high, sit at 130, 74, 18, -38 and -94 with
    // gaps of 8, clear of the close button at -170.
    float columnAt = 130.0f;  // on a small portrait screen: one column
    for (const auto& link : links) {
        Button& button =
            m.TextButton(link.name, group, kCentre, link.at, {380, 110}, link.label, Call(menu, link.operation));
        m.ui.Compact(button.gameObject(), CompactPlace::At(kCentre, link.compactAt, {140, 48}, 14),
                     CompactPlace::At(kCentre, {0, columnAt}, {200, 48}, 16));
        columnAt -= 56.0f;
        items.push_back(&button.gameObject());
        // Rows are matched by the method they call, not by name or position, so they can be
        // reordered or relabelled freely. Removing one of these three rows leaves its handle
        // unassigned.
        if (link.operation == &MainMenuHandler::Privacy) made.privacyButton = button.gameObject();
        if (link.operation == &MainMenuHandler::RateUsButtonClick) made.rateButton = button.gameObject();
        if (link.operation == &MainMenuHandler::MoreGamesButtonClick) made.moreButton = button.gameObject();
    }
    items.push_back(
        &m.IconButton("SocialClose", group, kCentre, {0, -230}, 130, "icon_back", Call(menu, &MainMenuHandler::Cross))
             .gameObject());
    m.ui.Compact(*items.back(), CompactPlace::At(kCentre, {0, -84}, {48, 48}), CompactPlace::At(kCentre, {0, -170}, {48, 48}));
    // The links come in one by one each time the group opens.
    for (GameObject* item : items) item->SetActive(false);
    // The listener stays with the group after this call returns, so it keeps a Ref and tests it
    // each time before calling.
    Ref<MainMenuHandler> menuRef(menu);
    group.AddComponent<EnableEvent>().onEnable.AddPersistentListener([menuRef] {
        if (menuRef) menuRef->CallMethod("CountDown");
    });
    group.SetActive(false);
    return made;
}

}  // namespace hh
