#include "game/frontend/MainMenuHandler.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

Ref<GameObject> BuildExitDialog(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& dialog = m.Modal("ExitDialog", canvas, {1000, 520}, "LEAVE THE HOUSE?");
    GameObject& body = MenuUi::BodyOf(dialog);
    m.Caption("ExitText", body, kCentre, {0, 30}, {800, 80}, "The doors will still be here.", 38);
    m.TextButton("ExitYes", body, kCentre, {-200, -140}, {300, 110}, "YES", Call(menu, &MainMenuHandler::Yes));
    m.TextButton("ExitNo", body, kCentre, {200, -140}, {300, 110}, "NO", Call(menu, &MainMenuHandler::No));
    dialog.SetActive(false);
    return dialog;
}

}  // namespace hh
