#pragma once

// The main menu's panels, one builder per file in this folder. A builder makes its panel, binds
// its own buttons (to its own handler or to the main menu's operations) and returns handles to
// what it made; it sets no field of another panel. `WireMainMenu` (MenuScenes.cpp) is the one
// step that links the panels to each other and to the main menu.
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace hh {

class ExitPanel;
class MainMenuHandler;
class MenuUi;
class InfoPannelHandler;
class LevelSelectionHandler;
class NameEntry;
class SettingPannelHandler;

// The menu screen itself: background, logo, play, the name plate, quit, the settings drawer and
// the row of shop, store, leaderboard and share buttons.
struct MenuScreenHandles {
    Ref<GameObject> logo;
    Ref<GameObject> playButton;
    Ref<Text> nameText;
    Ref<GameObject> settingButton;  // the gear; its children are the drawer's items
    Ref<Button> leaderboardButton;
};
MenuScreenHandles BuildMenuScreen(MenuUi& m, GameObject& canvas, MainMenuHandler& menu);

struct SocialLinksHandles {
    Ref<GameObject> group;  // its children are the links the menu reveals one by one
    Ref<GameObject> privacyButton;
    Ref<GameObject> rateButton;
    Ref<GameObject> moreButton;
};
SocialLinksHandles BuildSocialLinks(MenuUi& m, GameObject& canvas, MainMenuHandler& menu);

// Ten level buttons in two rows of five under `body`, each opening its level through `handler`.
void BuildLevelGrid(MenuUi& m, GameObject& body, LevelSelectionHandler& handler);
Ref<GameObject> BuildLevelSelectionPanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu);

struct SettingsPanelHandles {
    Ref<GameObject> panel;
    Ref<SettingPannelHandler> handler;
    Ref<Button> musicButton;
    Ref<Button> soundButton;
};
SettingsPanelHandles BuildSettingsPanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu);

struct InfoPanelHandles {
    Ref<GameObject> panel;
    Ref<InfoPannelHandler> handler;
};
InfoPanelHandles BuildInfoPanel(MenuUi& m, GameObject& canvas);

Ref<GameObject> BuildTutorialPanel(MenuUi& m, GameObject& canvas);

struct ChangeNamePanelHandles {
    Ref<GameObject> panel;
    Ref<NameEntry> entry;
};
ChangeNamePanelHandles BuildChangeNamePanel(MenuUi& m, GameObject& canvas);

struct StorePanelHandles {
    Ref<GameObject> panel;
    Ref<Text> coinText;
};
StorePanelHandles BuildStorePanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu);

struct LeaderboardPanelHandles {
    Ref<GameObject> holder;  // what the leaderboard button shows
    Ref<GameObject> panel;
};
LeaderboardPanelHandles BuildLeaderboardPanel(MenuUi& m, GameObject& canvas);

Ref<GameObject> BuildExitDialog(MenuUi& m, GameObject& canvas, MainMenuHandler& menu);

// Everything the main menu's builders made, for the wiring step.
struct MainMenuPanels {
    MenuScreenHandles screen;
    SocialLinksHandles social;
    Ref<GameObject> levelSelection;
    SettingsPanelHandles settings;
    InfoPanelHandles info;
    Ref<GameObject> tutorial;
    ChangeNamePanelHandles changeName;
    StorePanelHandles store;
    LeaderboardPanelHandles leaderboard;
    Ref<GameObject> exitDialog;
};

// Links the panels to each other, to the main menu and to the back key.
void WireMainMenu(MainMenuHandler& menu, const MainMenuPanels& panels, ExitPanel& backKey);

}  // namespace hh
