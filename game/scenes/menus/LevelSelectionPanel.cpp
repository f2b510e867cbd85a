#include <string>

#include "game/core/GameManager.h"
#include "game/frontend/LevelSelectionHandler.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

// Every button but the first starts under a lock and not clickable, until the handler opens it.
void BuildLevelGrid(MenuUi& m, GameObject& body, LevelSelectionHandler& handler) {
    Ref<LevelSelectionHandler> ref(handler);
    for (int level = 1; level <= GameManager::kLevelCount; ++level) {
        const float column = static_cast<float>((level - 1) % 5);
        const float row = static_cast<float>((level - 1) / 5);
        const std::string number = std::to_string(level);
        Button& button = m.TextButton(
            "Level " + number, body, kCentre, {-520.0f + 260.0f * column, 110.0f - 250.0f * row}, {210, 210}, number,
            [ref, level] {
                if (ref) ref->LevelButtonPressed(level);
            },
            80, "button_tile");
        handler.LevelObjs.emplace_back(button.gameObject());
        if (level == 1) continue;
        button.interactable = false;
        GameObject& lock = m.ui.Fill("Lock " + number, button.gameObject());
        m.ui.AddImage(lock, kMenuLockShade).raycastTarget = false;
        m.Picture(m.ui.Rect("Lock Icon " + number, lock, kCentre, {0, 0}, {110, 110}), "icon_lock");
        handler.LockObjs.emplace_back(lock);
    }
}

Ref<GameObject> BuildLevelSelectionPanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& panel = m.Modal("LevelSelection", canvas, {1500, 800}, "CHOOSE A LEVEL");
    GameObject& body = MenuUi::BodyOf(panel);
    BuildLevelGrid(m, body, panel.AddComponent<LevelSelectionHandler>());
    m.IconButton("LevelSelection Back", body, kTopLeft, {110, -110}, 130, "icon_back",
                 Call(menu, &MainMenuHandler::Cross));
    panel.SetActive(false);
    return panel;
}

}  // namespace hh
