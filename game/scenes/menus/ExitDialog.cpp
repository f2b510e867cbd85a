/*
 * Builds the hidden leave-the-game dialog: a modal with one line of text and a YES and a NO
 * button. It has no handler of its own; both buttons call the main menu, which gets the dialog
 * back as a handle.
 */
#include "game/frontend/MainMenuHandler.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

Ref<GameObject> BuildExitDialog(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& dialog = m.Modal("ExitDialog", canvas, {1000, 520}, "LEAVE THE HOUSE?");
    GameObject& body = MenuUi::BodyOf(dialog);
    m.ui.CompactGroup(dialog, 110);
    // The false says there is no corner button to keep clear of, so the portrait title stays
    // centred, 240 dp wide in a 258 dp body.
    m.CompactModal(dialog, {360, 220}, {258, 260}, false);
    Text& text = m.Caption("ExitText", body, kCentre, {0, 30}, {800, 80}, "The doors will still be here.", 38);
    m.ui.Compact(text.gameObject(), CompactPlace::At(kCentre, {0, 10}, {320, 40}, 15), CompactPlace::At(kCentre, {0, 20}, {240, 50}, 15));
    Button& yes = m.TextButton("ExitYes", body, kCentre, {-200, -140}, {300, 110}, "YES", Call(menu, &MainMenuHandler::Yes));
    m.ui.Compact(yes.gameObject(), CompactPlace::At(kCentre, {-70, -60}, {110, 48}, 16), CompactPlace::At(kCentre, {-60, -70}, {100, 48}, 16));
    Button& no = m.TextButton("ExitNo", body, kCentre, {200, -140}, {300, 110}, "NO", Call(menu, &MainMenuHandler::No));
    m.ui.Compact(no.gameObject(), CompactPlace::At(kCentre, {70, -60}, {110, 48}, 16), CompactPlace::At(kCentre, {60, -70}, {100, 48}, 16));
    dialog.SetActive(false);
    return dialog;
}

}  // namespace hh
