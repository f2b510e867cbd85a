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
    std::vector<GameObject*> items;
    GameObject& body = m.ui.Rect("SocialBody", group, kCentre, {0, 20}, {1400, 720});
    m.Picture(body, "panel_background", true);
    items.push_back(&body);
    items.push_back(
        &m.Caption("SocialTitle", group, kCentre, {0, 250}, {800, 100}, "SPREAD THE FEAR", 64, kMenuBlood)
             .gameObject());
    const struct {
        const char* name;
        const char* label;
        glm::vec2 at;
        void (MainMenuHandler::*operation)();
    } links[] = {
        {"Facebook", "FACEBOOK", {-420, 80}, &MainMenuHandler::Fb},
        {"Twitter", "TWITTER", {0, 80}, &MainMenuHandler::Twitter},
        {"PrivacyPolicy", "PRIVACY", {420, 80}, &MainMenuHandler::Privacy},
        {"RateUs", "RATE US", {-210, -60}, &MainMenuHandler::RateUsButtonClick},
        {"MoreGames", "MORE GAMES", {210, -60}, &MainMenuHandler::MoreGamesButtonClick},
    };
    for (const auto& link : links) {
        Button& button =
            m.TextButton(link.name, group, kCentre, link.at, {380, 110}, link.label, Call(menu, link.operation));
        items.push_back(&button.gameObject());
        if (link.operation == &MainMenuHandler::Privacy) made.privacyButton = button.gameObject();
        if (link.operation == &MainMenuHandler::RateUsButtonClick) made.rateButton = button.gameObject();
        if (link.operation == &MainMenuHandler::MoreGamesButtonClick) made.moreButton = button.gameObject();
    }
    items.push_back(
        &m.IconButton("SocialClose", group, kCentre, {0, -230}, 130, "icon_back", Call(menu, &MainMenuHandler::Cross))
             .gameObject());
    // The links come in one by one each time the group opens.
    for (GameObject* item : items) item->SetActive(false);
    Ref<MainMenuHandler> menuRef(menu);
    group.AddComponent<EnableEvent>().onEnable.AddPersistentListener([menuRef] {
        if (menuRef) menuRef->CallMethod("CountDown");
    });
    group.SetActive(false);
    return made;
}

}  // namespace hh
