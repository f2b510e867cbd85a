/*
 * Builds the main menu's front screen: background, logo, play button, name plate, quit button,
 * settings drawer and a row of four buttons. Presses go to MainMenuHandler operations, so the
 * screen keeps no state. The returned handles are the parts that later wiring needs: logo, play
 * button, name text, gear and leaderboard button. The order in which the gear's children are made
 * matters, since the drawer is read from them.
 */
#include "game/frontend/MainMenuHandler.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"

namespace hh {

using namespace anchor;

MenuScreenHandles BuildMenuScreen(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    MenuScreenHandles made;
    m.Background(canvas);
    GameObject& logo = m.ui.Rect("Logo", canvas, kTop, {0, -215}, {880, 330});
    m.Picture(logo, "logo");
    made.logo = logo;
    m.ui.Compact(logo, CompactPlace::At(kTop, {0, -38}, {160, 60}), CompactPlace::At(kTop, {0, -100}, {200, 75}));

    Button& play = m.IconButton("PlayButton", canvas, kCentre, {0, -70}, 300, "icon_play",
                                Call(menu, &MainMenuHandler::PlayButtonClick));
    made.playButton = play.gameObject();
    m.ui.Compact(play.gameObject(), CompactPlace::At(kCentre, {0, -4}, {88, 88}), CompactPlace::At(kCentre, {0, 0}, {96, 96}));

    // The name plate is also the way to change the name.
    Button& plate = m.TextButton("NamePlate", canvas, kTopLeft, {270, -95}, {460, 130}, "",
                                 Call(menu, &MainMenuHandler::ChangeNameButtonClick));
    // TextButton puts its label in as the button's first child, so child 0 is the text. This
    // breaks if anything is added to the button ahead of the label.
    made.nameText = plate.transform().GetChild(0).gameObject().GetComponent<Text>();
    made.nameText->text = "PLAYER";
    m.ui.Compact(plate.gameObject(), CompactPlace::At(kTopLeft, {68, -32}, {120, 48}, 14));
    Button& quit = m.TextButton("QuitButton", canvas, kTopRight, {-140, -95}, {220, 130}, "QUIT",
                                Call(menu, &MainMenuHandler::ExitButtonClick));
    m.ui.Compact(quit.gameObject(), CompactPlace::At(kTopRight, {-44, -32}, {72, 48}, 14));

    // The settings drawer: the gear opens and closes the row of items beside it, one by one.
    Button& gear = m.IconButton("SettingButton", canvas, kBottomLeft, {110, 110}, 150, "icon_settings", nullptr);
    // An icon button has no label child, so the gear's children are exactly the three drawer items
    // below. A TextButton here would add its label to the drawer.
    made.settingButton = gear.gameObject();
    m.ui.Compact(gear.gameObject(), CompactPlace::At(kBottomLeft, {32, 32}, {48, 48}));
    // Offsets from the gear's right edge. Items are 130 wide and 150 apart, so slots 0, 1 and 2
    // sit at 100, 250 and 400 with 20 units between neighbours.
    const auto slot = [](int index) { return glm::vec2(100.0f + 150.0f * static_cast<float>(index), 0.0f); };
    // The braces are evaluated from left to right, so the children come out in the order sound,
    // about, tutorial.
    Button* drawer[] = {
        &m.IconButton("SoundSettings", gear.gameObject(), kRight, slot(0), 130, "icon_sound_on",
                      Call(menu, &MainMenuHandler::SettingBtn)),
        &m.IconButton("About", gear.gameObject(), kRight, slot(1), 130, "icon_info",
                      Call(menu, &MainMenuHandler::InfoButtonClick)),
        &m.TextButton("Tutorial", gear.gameObject(), kRight, slot(2), {130, 130}, "?",
                      Call(menu, &MainMenuHandler::TutorialButtonClick), 72, "button_tile"),
    };
    for (int i = 0; i < 3; ++i)
        m.ui.Compact(drawer[i]->gameObject(), CompactPlace::At(kRight, {28.0f + 52.0f * static_cast<float>(i), 0}, {48, 48}, 24));
    // The gear was made with a null action, which IconButton skips, so this is its only listener
    // from this builder.
    gear.onClick.AddPersistentListener(Call(menu, &MainMenuHandler::ToggleSettingDrawer));

    const struct {
        const char* name;
        const char* label;
        void (MainMenuHandler::*operation)();
    } row[] = {
        {"ShopButton", "ARMORY", &MainMenuHandler::Shop},
        {"StoreButton", "STORE", &MainMenuHandler::StoreButtonClick},
        {"LeaderboardButton", "RANKS", &MainMenuHandler::LeaderBoardButtonClick},
        {"ShareButton", "SHARE", &MainMenuHandler::ShareButtonClick},
    };
    // The row runs leftwards from the bottom right corner: i = 0 is at x -145 and i = 3 at -895,
    // so the first table entry is the rightmost button.
    for (int i = 0; i < 4; ++i) {
        Button& button = m.TextButton(row[i].name, canvas, kBottomRight, {-145.0f - 250.0f * static_cast<float>(i), 90},
                                      {230, 130}, row[i].label, Call(menu, row[i].operation), 36);
        // Two by two: at the bottom right of a small landscape screen, above the drawer on a portrait one.
        const float column = static_cast<float>(i % 2);
        const float line = static_cast<float>(i / 2);
        m.ui.Compact(button.gameObject(), CompactPlace::At(kBottomRight, {-48.0f - 84.0f * column, 32.0f + 52.0f * line}, {80, 48}, 14),
                     CompactPlace::At(kBottom, {-64.0f + 128.0f * column, 88.0f + 52.0f * line}, {120, 48}, 14));
        // Matched by operation and not by index, so the table can be reordered without the wrong
        // button being disabled.
        if (row[i].operation == &MainMenuHandler::LeaderBoardButtonClick) {
            button.interactable = false;  // until the leaderboard says it is ready
            made.leaderboardButton = button;
        }
    }
    return made;
}

}  // namespace hh
