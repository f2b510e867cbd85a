/*
 * Builds the store dialog: a modal with a coin icon and count, a line of advice, a button to the
 * armory and a back button. The armory button goes through the menu's Shop method, while the back
 * button hides the panel without involving the menu. The panel is handed back hidden, together
 * with its coin label.
 */
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/Show.h"
#include "game/frontend/UpdateCoins.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

StorePanelHandles BuildStorePanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& panel = m.Modal("StorePannel", canvas, {1100, 640}, "STORE");
    GameObject& body = MenuUi::BodyOf(panel);
    m.ui.CompactGroup(panel, 110);
    m.CompactModal(panel, {472, 258}, {258, 472});
    GameObject& coin = m.ui.Rect("StoreCoin", body, kCentre, {-120, 90}, {120, 120});
    m.Picture(coin, "icon_coin");
    m.ui.Compact(coin, CompactPlace::At(kCentre, {-50, 52}, {40, 40}), CompactPlace::At(kCentre, {-50, 100}, {48, 48}));
    // The component sits on the panel rather than on the label, and reaches the label through
    // coinText, which must be set here. The same label goes back to the caller.
    auto& coins = panel.AddComponent<UpdateCoins>();
    coins.coinText = m.Caption("StoreCoins", body, kCentre, {80, 90}, {240, 110}, "0", 64);
    m.ui.Compact(coins.coinText->gameObject(), CompactPlace::At(kCentre, {40, 52}, {100, 40}, 24),
                 CompactPlace::At(kCentre, {40, 100}, {100, 48}, 24));
    Text& text = m.Caption("StoreText", body, kCentre, {0, -40}, {900, 80}, "Spend your coins on weapons in the armory.", 36);
    m.ui.Compact(text.gameObject(), CompactPlace::At(kCentre, {0, 0}, {440, 40}, 14), CompactPlace::At(kCentre, {0, 20}, {240, 80}, 15));
    Button& armory =
        m.TextButton("StoreArmory", body, kCentre, {0, -180}, {380, 110}, "ARMORY", Call(menu, &MainMenuHandler::Shop));
    m.ui.Compact(armory.gameObject(), CompactPlace::At(kCentre, {0, -64}, {160, 48}, 16),
                 CompactPlace::At(kCentre, {0, -80}, {180, 48}, 16));
    // The click runs long after this call has returned, so the lambda captures a Ref by value.
    Ref<GameObject> panelRef(panel);
    m.CompactCorner(
        m.IconButton("StoreClose", body, kTopLeft, {100, -100}, 130, "icon_back", [panelRef] { Hide(panelRef); }).gameObject());
    panel.SetActive(false);
    return {panel, coins.coinText};
}

}  // namespace hh
