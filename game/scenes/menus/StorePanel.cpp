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
    m.Picture(m.ui.Rect("StoreCoin", body, kCentre, {-120, 90}, {120, 120}), "icon_coin");
    auto& coins = panel.AddComponent<UpdateCoins>();
    coins.coinText = m.Caption("StoreCoins", body, kCentre, {80, 90}, {240, 110}, "0", 64);
    m.Caption("StoreText", body, kCentre, {0, -40}, {900, 80}, "Spend your coins on weapons in the armory.", 36);
    m.TextButton("StoreArmory", body, kCentre, {0, -180}, {380, 110}, "ARMORY", Call(menu, &MainMenuHandler::Shop));
    Ref<GameObject> panelRef(panel);
    m.IconButton("StoreClose", body, kTopLeft, {100, -100}, 130, "icon_back", [panelRef] { Hide(panelRef); });
    panel.SetActive(false);
    return {panel, coins.coinText};
}

}  // namespace hh
