/*
 * Calls the main menu's button handlers directly and checks the panels, the sound manager, the
 * stored settings and the log. A menu is wired by hand while inactive, then activated and given a
 * frame to start, because the name and the switch faces are read at that point. Settings and the
 * sound manager outlast a single menu, so some tests start another menu to see what it picks up.
 * Log lines stand in for effects that have no object to look at, such as adverts and opened links.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/audio/SoundManager.h"
#include "game/frontend/InfoPannelHandler.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/NameEntry.h"
#include "platform/ui/Image.h"

namespace hh::test {
namespace {

// A main menu with every reference it reads: the panels start hidden, the logo shown.
class MainMenuTest : public FrontendFixture {
protected:
    // Runs once per test, before any menu exists, so menus started later in the same test meet the
    // same scenes and manager.
    MainMenuTest() {
        AddMarkerScenes();
        AddGameManager();
    }

    // Returns the menu still inactive, so a reference can be changed before it starts. Each call
    // builds a new menu with its own objects and removes nothing, so a test that loops over this
    // has several menus alive and must use the reference it just got.
    MainMenuHandler& MakeMenu() {
        GameObject& object = Object("MainMenuHandler", nullptr, false);
        auto& menu = object.AddComponent<MainMenuHandler>();
        menu.Logo = Object("Logo");
        menu.PlayButton = Object("PlayButton");
        menu.NameText = Object("NameText").AddComponent<Text>();
        menu.NameText->text = "PLAYER";
        // These eight objects share one name, which does no harm because the tests reach them
        // through the menu's fields and not by name.
        for (Ref<GameObject>* panel :
             {&menu.InfoPannel, &menu.TutorialPannel, &menu.ChangeNamePannel, &menu.StorePannel, &menu.LevelSelection,
              &menu.SettingPanel, &menu.ExitDialog, &menu.Socialmediabutton})
            *panel = Object("Panel", nullptr, false);
        menu.SettingButton = Object("SettingButton");
        // The panel is active itself but hidden by its inactive holder, so showing the board means
        // switching on the holder.
        GameObject& board = Object("LeaderBoard", nullptr, false);
        menu.LeaderBoardPannel = Object("LeaderBoardPannel", &board);
        menu.LeaderboardButton = Object("LeaderboardButton").AddComponent<Button>();
        // Starts off, so that the test can see the board's readiness turn it on.
        menu.LeaderboardButton->interactable = false;
        menu.Gdata = std::make_shared<GameData>();
        // The Image sits on the same object as the Button because the face is looked up from the
        // button. No sprite is given here, so whatever face is found later was set by the menu.
        const auto switchButton = [&](const char* name) {
            GameObject& button = Object(name);
            button.AddComponent<Image>();
            return Ref<Button>(button.AddComponent<Button>());
        };
        menu.MusicButton = switchButton("Music");
        menu.EffectsButton = switchButton("Sound");
        menu.MusicButtonEnable = MakeSprite("music on");
        menu.MusicButtonDisable = MakeSprite("music off");
        menu.EffectButtonEnable = MakeSprite("sound on");
        menu.EffectButtonDisable = MakeSprite("sound off");
        return menu;
    }
    MainMenuHandler& StartMenu() {
        MainMenuHandler& menu = MakeMenu();
        menu.gameObject().SetActive(true);
        Frames(1);
        return menu;
    }
    // Call it only on a started menu: before that the switch has no face, and reading a name
    // through the result would fail.
    static const Sprite* Face(const Ref<Button>& button) { return button->GetComponent<Image>()->sprite.get(); }
    SoundManager& Sounds() { return *SoundManager::Instance(); }
};

// The mark has to be exactly "yes". ANNA is stored in all four cases, yet "Yes" with a capital
// still leaves the text the menu was built with.
TEST_F(MainMenuTest, TheStoredNameShowsOnlyOnceANameHasBeenMarkedAsSet) {
    const struct {
        const char* mark;
        const char* shown;
    } cases[] = {{nullptr, "PLAYER"}, {"no", "PLAYER"}, {"Yes", "PLAYER"}, {"yes", "ANNA"}};
    Settings::SetString("PlayerName", "ANNA");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark ? c.mark : "nothing stored");
        // Removes the mark of the case before, so the null case really runs with nothing stored.
        Settings::DeleteKey("setPlayerName");
        if (c.mark) Settings::SetString("setPlayerName", c.mark);
        EXPECT_EQ(StartMenu().NameText->text, c.shown);
    }
}

TEST_F(MainMenuTest, TheMenuRunsAtFullSpeedEvenWhenALevelLeftTheClockStopped) {
    // Stopped before the menu exists, so only the menu's own start can bring the scale back to 1.
    engine->SetTimeScale(0.0);
    StartMenu();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(MainMenuTest, ThePlayButtonPulsesBackAndForthForever) {
    MainMenuHandler& menu = StartMenu();
    const auto scale = [&] { return menu.PlayButton->transform.LocalScale().x; };
    // One pulse takes 1.5 s: 0.75 s down to 0.95 and 0.75 s back to 1.
    GameSeconds(0.75);
    EXPECT_NEAR(scale(), 0.95f, 0.002f);
    GameSeconds(0.75);
    EXPECT_NEAR(scale(), 1.0f, 0.002f);
    // Another 4.5 s is three whole pulses, so the scale is back at 1.
    GameSeconds(0.75 * 6);
    EXPECT_NEAR(scale(), 1.0f, 0.002f);
    // Half of a shrink lies strictly between the two ends. This tells a pulse that is still
    // running from one that stopped at 1, which the check before it could not.
    GameSeconds(0.375);
    EXPECT_LT(scale(), 1.0f);
    EXPECT_GT(scale(), 0.95f);
}

// The switches follow the sound manager, which keeps them for the whole run.
TEST_F(MainMenuTest, EachTapOfASwitchFlipsWhatTheManagerHasEvenWhenSwitchedOffEarlier) {
    // Pointers to members let one body test both switches. `line` is the start of the log message,
    // and `button` is the switch whose face must change.
    const struct {
        const char* name;
        void (MainMenuHandler::*tap)();
        bool (SoundManager::*read)() const;
        void (SoundManager::*write)(bool);
        Ref<Button> MainMenuHandler::*button;
        const char* line;
    } switches[] = {
        {"music", &MainMenuHandler::MusicEnable, &SoundManager::MusicEnabled, &SoundManager::SetMusicEnabled,
         &MainMenuHandler::MusicButton, "Music Status"},
        {"effects", &MainMenuHandler::EffectsEnable, &SoundManager::EffectsEnabled, &SoundManager::SetEffectsEnabled,
         &MainMenuHandler::EffectsButton, "Effects Status"},
    };
    for (const auto& s : switches) {
        // Starting from off matters: a menu that assumed the sound was on would write "off" at the
        // first tap and change nothing.
        for (const bool earlier : {true, false}) {
            SCOPED_TRACE(std::string(s.name) + (earlier ? " on" : " off") + " before the menu");
            (Sounds().*s.write)(earlier);
            MainMenuHandler& menu = StartMenu();
            // The name is a plain C string, so one side is made a std::string to compare letters
            // and not addresses. The effects switch uses the sprites named "sound".
            const std::string on = std::string(s.name == std::string("music") ? "music" : "sound") + " on";
            const std::string off = std::string(s.name == std::string("music") ? "music" : "sound") + " off";
            EXPECT_EQ(Face(menu.*s.button)->name, earlier ? on : off);

            // Clears what the start and earlier rounds logged, so the line found below comes from
            // this tap.
            log.Clear();
            (menu.*s.tap)();
            EXPECT_EQ((Sounds().*s.read)(), !earlier) << "the first tap changes the sound";
            EXPECT_EQ(Face(menu.*s.button)->name, earlier ? off : on);
            // Label and value are joined without a space: switching music off logs "Music
            // StatusFalse".
            EXPECT_TRUE(log.Contains(std::string(s.line) + (earlier ? "False" : "True")));
            (menu.*s.tap)();
            EXPECT_EQ((Sounds().*s.read)(), earlier);
            EXPECT_EQ(Face(menu.*s.button)->name, earlier ? on : off);
        }
    }
}

// The manager reads true after both taps, so it can't show that the first one did anything. The
// log can: the flag goes from true to false in silence, then back to true with the faces restored,
// giving "Music StatusTrue". Had the first tap been ignored, the second would have logged False.
TEST_F(MainMenuTest, WithoutEitherMusicFaceATapOnlyFlipsTheMenusFlag) {
    MainMenuHandler& menu = StartMenu();
    menu.MusicButtonEnable.reset();
    menu.MusicButtonDisable.reset();
    log.Clear();
    menu.MusicEnable();
    EXPECT_TRUE(Sounds().MusicEnabled());
    EXPECT_TRUE(log.Records().empty());
    menu.MusicButtonEnable = MakeSprite("music on");
    menu.MusicButtonDisable = MakeSprite("music off");
    menu.MusicEnable();
    EXPECT_TRUE(Sounds().MusicEnabled()) << "the flag went off and came back on";
    EXPECT_TRUE(log.Contains("Music StatusTrue"));
}

TEST_F(MainMenuTest, TheInfoPanelOpensItsButtonsOnlyOnceItsBodyHasScaledIn) {
    MainMenuHandler& menu = StartMenu();
    GameObject& body = Object("Body", menu.InfoPannel.Get());
    // The body and the link start at zero size, so any growth has to come from the opening.
    body.transform.SetLocalScale(glm::vec3(0.0f));
    auto& info = menu.InfoPannel->AddComponent<InfoPannelHandler>();
    info.fb = Object("fb", menu.InfoPannel.Get());
    info.fb->transform.SetLocalScale(glm::vec3(0.0f));
    menu.SettingPanel->SetActive(true);
    menu.InfoButtonClick();
    EXPECT_TRUE(menu.InfoPannel->ActiveSelf());
    EXPECT_FALSE(menu.SettingPanel->ActiveSelf());
    // At 0.2 s the body is still growing and the links have not been started. HELLOOO is logged
    // when they are, which makes it the sign that the panel's own opening has run.
    GameSeconds(0.2);
    EXPECT_FALSE(log.Contains("HELLOOO"));
    EXPECT_FLOAT_EQ(info.fb->transform.LocalScale().x, 0.0f);
    GameSeconds(0.1);
    EXPECT_FLOAT_EQ(body.transform.LocalScale().x, 1.0f);
    EXPECT_TRUE(log.Contains("HELLOOO"));
    // Enough for the first link, which takes a quarter of a second.
    GameSeconds(0.3);
    EXPECT_FLOAT_EQ(info.fb->transform.LocalScale().x, 1.0f);
}

TEST_F(MainMenuTest, CrossClosesThePanelsButNotTheNameEntryAndBringsBackTheLogoAndSettings) {
    MainMenuHandler& menu = StartMenu();
    // Sharing opens the social media group and hides the settings button, which gives Cross both
    // of them to undo.
    menu.ShareButtonClick();
    EXPECT_TRUE(menu.Socialmediabutton->ActiveSelf());
    EXPECT_FALSE(menu.SettingButton->ActiveSelf());
    // The name entry is opened along with the others, so its staying open below is Cross's choice
    // and not just a panel that was closed from the start.
    for (const Ref<GameObject>& panel :
         {menu.SettingPanel, menu.InfoPannel, menu.LevelSelection, menu.ChangeNamePannel})
        panel->SetActive(true);
    menu.Logo->SetActive(false);
    menu.Cross();
    EXPECT_TRUE(menu.Logo->ActiveSelf());
    EXPECT_TRUE(menu.SettingButton->ActiveSelf());
    for (const Ref<GameObject>& panel :
         {menu.SettingPanel, menu.InfoPannel, menu.LevelSelection, menu.Socialmediabutton})
        EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(menu.ChangeNamePannel->ActiveSelf());
}

TEST_F(MainMenuTest, ButtonsShowAndHideTheirPanels) {
    // `logo` tells whether the logo is still shown after the press. The tutorial and the store
    // leave it on, the others hide it.
    const struct {
        const char* name;
        void (MainMenuHandler::*press)();
        Ref<GameObject> MainMenuHandler::*shown;
        bool logo;
    } cases[] = {
        {"play", &MainMenuHandler::PlayButtonClick, &MainMenuHandler::LevelSelection, false},
        {"settings", &MainMenuHandler::SettingsButtonClick, &MainMenuHandler::SettingPanel, false},
        {"setting", &MainMenuHandler::SettingBtn, &MainMenuHandler::SettingPanel, false},
        {"tutorial", &MainMenuHandler::TutorialButtonClick, &MainMenuHandler::TutorialPannel, true},
        {"change name", &MainMenuHandler::ChangeNameButtonClick, &MainMenuHandler::ChangeNamePannel, false},
        {"store", &MainMenuHandler::StoreButtonClick, &MainMenuHandler::StorePannel, true},
        {"exit", &MainMenuHandler::ExitButtonClick, &MainMenuHandler::ExitDialog, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh menu for each case, since a logo or panel changed by the last press would spoil
        // the next check.
        MainMenuHandler& menu = StartMenu();
        (menu.*c.press)();
        EXPECT_TRUE((menu.*c.shown)->ActiveSelf());
        EXPECT_EQ(menu.Logo->ActiveSelf(), c.logo);
    }
    // The log is not cleared between the cases, so this count covers all seven presses.
    EXPECT_EQ(log.Count("Advert: interstitial requested"), 1) << "only the play button asks for one";
}

TEST_F(MainMenuTest, NoClosesTheQuitDialogAndYesQuits) {
    MainMenuHandler& menu = StartMenu();
    menu.ExitButtonClick();
    menu.No();
    EXPECT_FALSE(menu.ExitDialog->ActiveSelf());
    EXPECT_TRUE(menu.Logo->ActiveSelf());
    // Checked before Yes, because a quit asked for by No could not be told apart later.
    EXPECT_FALSE(engine->QuitRequested());
    menu.Yes();
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(MainMenuTest, TheLeaderboardButtonWaitsForTheBoardAndShowsItsHolder) {
    MainMenuHandler& menu = StartMenu();
    EXPECT_FALSE(menu.LeaderboardButton->interactable);
    menu.OnLeaderboardReadyToShow();
    EXPECT_TRUE(menu.LeaderboardButton->interactable);
    menu.LeaderBoardButtonClick();
    // ActiveSelf would be true even before the click, as only the holder was off.
    // ActiveInHierarchy also takes the holder into account.
    EXPECT_TRUE(menu.LeaderBoardPannel->ActiveInHierarchy());
}

TEST_F(MainMenuTest, TheLinkButtonsOpenTheirSettings) {
    MainMenuHandler& menu = StartMenu();
    menu.MoreAppAndriod = "https://example.com/more";
    menu.RateUsAndriod = "https://example.com/rate";
    menu.FacebookPageLink = "https://example.com/fb";
    menu.TwitterProfileLink = "https://example.com/twitter";
    menu.PrivacyPolicyLink = "https://example.com/privacy";
    const struct {
        void (MainMenuHandler::*press)();
        const char* link;
    } cases[] = {{&MainMenuHandler::MoreGamesButtonClick, "https://example.com/more"},
                 {&MainMenuHandler::RateUsButtonClick, "https://example.com/rate"},
                 {&MainMenuHandler::Fb, "https://example.com/fb"},
                 {&MainMenuHandler::Twitter, "https://example.com/twitter"},
                 {&MainMenuHandler::Privacy, "https://example.com/privacy"}};
    for (const auto& c : cases) {
        // Each link must be logged by its own press and not be left over from an earlier one.
        log.Clear();
        (menu.*c.press)();
        EXPECT_TRUE(log.Contains(WouldOpen(c.link))) << c.link;
    }
    log.Clear();
    menu.YouTube();
    menu.SoundOnOffButtonClick();
    menu.MusicOnOffButtonClick();
    // None of these three handlers writes to the log, whereas a link button or a music tap does.
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(MainMenuTest, TheShopButtonLoadsTheShop) {
    StartMenu().Shop();
    // The scene switch is carried out by the next frame, not inside the click.
    Frames(1);
    EXPECT_EQ(SceneName(), "Shop");
}

// One call updates three places: the shown text, the game data and the stored settings. The flag
// in the game data is separate from the stored "setPlayerName" mark, which decides whether the
// name shows at the next start.
TEST_F(MainMenuTest, UpdatePlayerNameShowsRecordsAndStoresTheName) {
    MainMenuHandler& menu = StartMenu();
    menu.UpdatePlayerName("MARA");
    EXPECT_EQ(menu.NameText->text, "MARA");
    EXPECT_EQ(menu.Gdata->PlayerName, "MARA");
    EXPECT_TRUE(menu.Gdata->SetPlayerName);
    EXPECT_EQ(Settings::GetString("PlayerName"), "MARA");
}

// The change-name panel: letters typed on its own keys, then OK.
TEST_F(MainMenuTest, TheNamePanelHandsTheTypedNameToTheMenuAndKeepsItForTheNextStart) {
    MainMenuHandler& menu = StartMenu();
    // Added while the panel is hidden. Opening the panel is what makes the entry copy the shown
    // name, so its references must be set before the click.
    auto& entry = menu.ChangeNamePannel->AddComponent<NameEntry>();
    entry.entryText = Object("Entry").AddComponent<Text>();
    entry.NameText = menu.NameText;
    entry.ChangeNamePannel = menu.ChangeNamePannel;
    entry.Logo = menu.Logo;
    menu.ChangeNameButtonClick();
    EXPECT_EQ(entry.Entry(), "PLAYER") << "starts from the shown name";
    // Six presses, one for each letter of PLAYER.
    for (int i = 0; i < 6; ++i) entry.Backspace();
    // Letters are turned to capitals, and the 7 and the ! are dropped, leaving ELIZA. One
    // Backspace then gives ELIZ, which would not come out if either sign had been taken. The
    // underscore is only in the displayed text and not part of the name.
    for (const char letter : std::string("eliza7!")) entry.TypeLetter(letter);
    entry.Backspace();
    EXPECT_EQ(entry.entryText->text, "ELIZ_");
    entry.TypeLetter('A');
    entry.Submit();
    EXPECT_EQ(menu.NameText->text, "ELIZA");
    EXPECT_EQ(menu.Gdata->PlayerName, "ELIZA");
    EXPECT_EQ(Settings::GetString("PlayerName"), "ELIZA");
    EXPECT_EQ(Settings::GetString("setPlayerName"), "yes");
    EXPECT_FALSE(menu.ChangeNamePannel->ActiveSelf());
    EXPECT_TRUE(menu.Logo->ActiveSelf());
    EXPECT_EQ(StartMenu().NameText->text, "ELIZA") << "the next menu shows it";
}

TEST_F(MainMenuTest, TheNamePanelTakesTwelveLettersAndNoEmptyName) {
    MainMenuHandler& menu = StartMenu();
    auto& entry = menu.ChangeNamePannel->AddComponent<NameEntry>();
    menu.ChangeNamePannel->SetActive(true);
    // Twenty letters against a limit of twelve: the last eight are ignored.
    for (int i = 0; i < 20; ++i) entry.TypeLetter('z');
    EXPECT_EQ(entry.Entry(), std::string(12, 'Z'));
    // Eight more presses than there are letters, so Backspace on an empty entry has to do nothing.
    for (int i = 0; i < 20; ++i) entry.Backspace();
    entry.Submit();
    EXPECT_EQ(menu.NameText->text, "PLAYER");
    EXPECT_FALSE(Settings::HasKey("PlayerName"));
    EXPECT_TRUE(menu.ChangeNamePannel->ActiveSelf()) << "nothing to take yet";
}

TEST_F(MainMenuTest, TheGroupsRevealAndHideTheirItemsOneByOneWithTheirButtonOff) {
    MainMenuHandler& menu = StartMenu();
    Button& groupButton = menu.SettingButton->AddComponent<Button>();
    std::vector<Ref<GameObject>> items;
    // The items are children of the group's button object and start hidden, which gives the reveal
    // something to switch on.
    for (int i = 0; i < 3; ++i) items.emplace_back(Object("Item", menu.SettingButton.Get(), false));
    // Counts each item's own flag and not its visibility. That matters further down, where the
    // parent of the items is itself inactive.
    const auto shown = [&] {
        int n = 0;
        for (const Ref<GameObject>& item : items) n += item->ActiveSelf();
        return n;
    };

    // Called by name, so the result is asserted: a misspelt name would otherwise look like a group
    // that reveals nothing.
    ASSERT_TRUE(menu.CallMethod("CountDownSettingButtonON"));
    EXPECT_FALSE(groupButton.Enabled());
    EXPECT_EQ(shown(), 0);
    // About one item every 0.05 s: one by now, three at 0.15 s, and the button back on by 0.2 s,
    // after the last item. Until then the button is off, so a second tap can't start another run.
    GameSeconds(0.05);
    EXPECT_EQ(shown(), 1);
    GameSeconds(0.1);
    EXPECT_EQ(shown(), 3);
    EXPECT_FALSE(groupButton.Enabled());
    GameSeconds(0.05);
    EXPECT_TRUE(groupButton.Enabled());

    menu.CallMethod("CountDownSettingButtonOFF");
    EXPECT_EQ(shown(), 3) << "this hide waits before the first item";
    GameSeconds(0.05);
    // Hiding goes from the last item to the first, the reverse of the order in which they are
    // stored.
    EXPECT_FALSE(items[2]->ActiveSelf());
    EXPECT_TRUE(items[0]->ActiveSelf());
    GameSeconds(0.15);
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(groupButton.Enabled());

    // Moves the same items to the social media group. They are then switched on again, because the
    // hide before left them off.
    for (const Ref<GameObject>& item : items) item->transform.SetParent(&menu.Socialmediabutton->transform, false);
    for (const Ref<GameObject>& item : items) item->SetActive(true);
    menu.CallMethod("CountDownSocialMediaOff");
    // Checked without any time passing: this hide drops the last item within the call itself, and
    // the other two need only 0.1 s.
    EXPECT_FALSE(items[2]->ActiveSelf()) << "no first wait";
    GameSeconds(0.1);
    EXPECT_EQ(shown(), 0);
    menu.CallMethod("CountDown");
    GameSeconds(0.2);
    EXPECT_EQ(shown(), 3);
}

}  // namespace
}  // namespace hh::test
