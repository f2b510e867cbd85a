/*
 * Builds the tutorial: a backdrop, a framed container and five text pages stacked in one area, of
 * which one shows at first. A TutorialPannelHandler on the panel is given the panel and the parent
 * of the pages, and both buttons call into it, so paging and closing are its work and not done
 * here. The panel is returned hidden.
 */
#include <string>

#include "game/frontend/TutorialPannelHandler.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

Ref<GameObject> BuildTutorialPanel(MenuUi& m, GameObject& canvas) {
    GameObject& panel = m.ui.Fill("TutorialPannel", canvas);
    m.ui.AddImage(panel, kMenuBackdrop);
    GameObject& container = m.ui.Rect("TutorialContainer", panel, kCentre, {0, 0}, {1300, 760});
    m.Picture(container, "panel_background", true);
    GameObject& screens = m.ui.Rect("TutorialScreens", container, kCentre, {0, 40}, {1000, 520});
    m.ui.CompactGroup(panel, 110);
    m.ui.Compact(container, CompactPlace::At(kCentre, {0, 0}, {472, 258}), CompactPlace::At(kCentre, {0, 0}, {258, 472}));
    m.ui.Compact(screens, CompactPlace::At(kCentre, {0, 16}, {400, 170}), CompactPlace::At(kCentre, {0, 20}, {240, 320}));
    const struct {
        const char* title;
        const char* text;
    } pages[] = {
        {"MOVE", "Drag on the left of the screen to walk. Drag on the right to look around."},
        {"FIND", "Every night the house hides things you need. The red arrow points at the next one."},
        {"LIGHT", "Your torch battery drains every second. When it dies, so do you."},
        {"HIDE", "They hear you run and they see what is in front of them. Keep to the dark."},
        {"ESCAPE", "Open the way out and leave before the battery is empty."},
    };
    // The bound is written out and has to equal the number of rows in pages: a sixth row would not
    // appear until the 5 is raised, and a bound above the row count would read past the array.
    for (int i = 0; i < 5; ++i) {
        GameObject& page = m.ui.Fill("TutorialPage " + std::to_string(i), screens);
        m.CompactTitle(m.Caption("TutorialPage Title " + std::to_string(i), page, kTop, {0, -50}, {1000, 100},
                                 pages[i].title, 64, kMenuBlood)
                           .gameObject());
        Text& text =
            m.Caption("TutorialPage Text " + std::to_string(i), page, kCentre, {0, -40}, {1000, 300}, pages[i].text, 42);
        m.ui.Compact(text.gameObject(), CompactPlace::At(kCentre, {0, -16}, {380, 110}, 15),
                     CompactPlace::At(kCentre, {0, -20}, {230, 240}, 16));
        // Each page fills the same area, so two active pages would draw over each other; just page
        // 0 starts active.
        page.SetActive(i == 0);
    }
    // The handler has to exist before the buttons below, since their callbacks are bound to it.
    auto& handler = panel.AddComponent<TutorialPannelHandler>();
    handler.TutorialPannel = panel;
    handler.TutorialScreens = screens;
    // Both buttons belong to the container, beside the page area, so hiding a page does not hide
    // them.
    Button& next = m.TextButton("TutorialNext", container, kBottomRight, {-190, 85}, {300, 110}, "NEXT",
                                Call(handler, &TutorialPannelHandler::TutorialScreenRightBtnClick));
    m.ui.Compact(next.gameObject(), CompactPlace::At(kBottomRight, {-56, 32}, {96, 48}, 16));
    m.CompactCorner(m.IconButton("TutorialClose", container, kTopLeft, {90, -90}, 120, "icon_back",
                                 Call(handler, &TutorialPannelHandler::TutorialCloseBtnClick))
                        .gameObject());
    panel.SetActive(false);
    return panel;
}

}  // namespace hh
