/*
 * Builds the hidden level chooser: a modal with a grid of numbered buttons and a back button that
 * calls the main menu. The grid fills two lists on the LevelSelectionHandler, one of buttons and
 * one of lock overlays, and a press passes its level number to that handler. The lists are filled
 * in level order, so their positions carry meaning.
 */
#include <cmath>
#include <string>

#include "game/core/GameManager.h"
#include "game/frontend/LevelSelectionHandler.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

// Every button but the first starts under a lock and not clickable, until the handler opens it.
// On a small screen: five by two cells of 64 dp on a landscape one, two by five on a portrait one.
void BuildLevelGrid(MenuUi& m, GameObject& body, LevelSelectionHandler& handler) {
    Ref<LevelSelectionHandler> ref(handler);
    for (int level = 1; level <= GameManager::kLevelCount; ++level) {
        // Integer division picks the row. Level 7 gives column 1 and row 1, so x = -520 + 260 =
        // -260 and y = 110 - 250 = -140.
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
        // Portrait counts in pairs: level 7 has index 6, so column 0 and row 3, at x -40, y 120 -
        // 216 = -96.
        const float index = static_cast<float>(level - 1);
        m.ui.Compact(button.gameObject(), CompactPlace::At(kCentre, {-152.0f + 76.0f * column, 24.0f - 78.0f * row}, {64, 64}, 24),
                     CompactPlace::At(kCentre, {-40.0f + 80.0f * std::fmod(index, 2.0f), 120.0f - 72.0f * std::floor(index / 2.0f)},
                                      {64, 64}, 24));
        // Level 1 gets no lock, so the two lists are offset: level n's button is at LevelObjs[n -
        // 1] but its lock at LockObjs[n - 2].
        if (level == 1) continue;
        button.interactable = false;
        GameObject& lock = m.ui.Fill("Lock " + number, button.gameObject());
        // The shade does not catch the pointer, so interactable is what keeps a locked button from
        // being pressed.
        m.ui.AddImage(lock, kMenuLockShade).raycastTarget = false;
        GameObject& icon = m.ui.Rect("Lock Icon " + number, lock, kCentre, {0, 0}, {110, 110});
        m.Picture(icon, "icon_lock");
        // The shade fills the button and shrinks with it, but the icon's 110 units would overrun a
        // 64 dp button.
        m.ui.Compact(icon, CompactPlace::At(kCentre, {0, 0}, {40, 40}));
        handler.LockObjs.emplace_back(lock);
    }
}

Ref<GameObject> BuildLevelSelectionPanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& panel = m.Modal("LevelSelection", canvas, {1500, 800}, "CHOOSE A LEVEL");
    GameObject& body = MenuUi::BodyOf(panel);
    BuildLevelGrid(m, body, panel.AddComponent<LevelSelectionHandler>());
    m.CompactModal(panel, {472, 258}, {258, 472});
    m.CompactCorner(m.IconButton("LevelSelection Back", body, kTopLeft, {110, -110}, 130, "icon_back",
                                 Call(menu, &MainMenuHandler::Cross))
                        .gameObject());
    panel.SetActive(false);
    return panel;
}

}  // namespace hh
