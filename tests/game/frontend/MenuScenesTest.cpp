/*
 * Plays through the menu scenes as a player would: scenes are built from BuildSceneRegistry,
 * objects are found by name and tapped at the centre of their screen rectangles, and results are
 * read from visibility, texts, Settings and the log. A test calls Load first, because Tap, Get and
 * IsShown look only in the active scene. MenuLayoutTest adds geometry to the same helpers: it
 * gathers the visible widgets with their rectangles at several screen sizes and checks edges,
 * overlaps, raycast hits and text fit. Tests that resize the screen put it back to 1920x1080
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "FrontendFixture.h"
#include "game/audio/SoundManager.h"
#include "game/core/GamePlayManager.h"
#include "game/frontend/ExitPanel.h"
#include "game/frontend/InfoPannelHandler.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/NameEntry.h"
#include "game/frontend/SettingPannelHandler.h"
#include "game/frontend/WeaponSelectionHandler.h"
#include "game/scenes/GameScenes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace hh::test {
namespace {

// The real menu scenes, loaded by the game's own registry, driven by taps on the screen.
class MenuScenesTest : public FrontendFixture {
protected:
    MenuScenesTest() { AddSceneServices(); }

    // The base class relaunches first; the two systems are then added to the engine it leaves, and
    // `loader` is set anew. Without the second step Load would go on using the pointer from before
    // the relaunch.
    void Relaunch() override {
        FrontendFixture::Relaunch();
        AddSceneServices();
    }
    void AddSceneServices() {
        engine->AddSystem<PhysicsWorld>();
        // AddSystem returns a reference and its address is kept, so Load works only once this has
        // run for the current engine.
        loader = &engine->AddSystem<SceneLoader>(*engine, BuildSceneRegistry());
    }

    void Load(const char* scene) {
        // ASSERT_TRUE leaves only this helper: a failed load is reported, but the calling test
        // carries on with its next line.
        ASSERT_TRUE(loader->LoadSceneNow(scene));
        Frames(1);
    }
    GameObject* Find(const std::string& name) const {
        // Returns the first match in the scene's object order, so of two objects with one name the
        // later is never seen.
        for (GameObject* object : engine->ActiveScene().Objects())
            if (object->name == name) return object;
        return nullptr;
    }
    GameObject& Get(const std::string& name) const {
        GameObject* object = Find(name);
        // Throwing instead of returning null lets callers chain straight off the reference, and a
        // wrong name is reported with the name in it.
        if (!object) throw std::runtime_error("no object named " + name);
        return *object;
    }
    bool IsShown(const std::string& name) const {
        const GameObject* object = Find(name);
        // A missing object and a hidden one both give false, so a negative check alone does not
        // prove that the object exists. An object under a hidden parent counts as hidden too.
        return object && object->ActiveInHierarchy();
    }
    // A finger on the middle of the named object, and off again.
    void Tap(const std::string& name) {
        const RectTransform* rect = Get(name).GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        // Only a position is passed on, not the object, so the layout has to be right for the tap
        // to reach the button that was named.
        input->TapPointer(rect->ScreenRect().Center());
        Frames(2);
    }
    // Frames until the scene of that name is active, at most `limit`.
    bool WaitForScene(const std::string& scene, int limit = 10) {
        // The name is compared before each step, so a scene that is already active costs no frame.
        // The return compares once more, so a switch made by the last allowed step still counts.
        for (int i = 0; i < limit && SceneName() != scene; ++i) engine->Step();
        return SceneName() == scene;
    }
};

TEST_F(MenuScenesTest, PlayThenALevelGoesThroughTheLoadingScreenIntoThatLevel) {
    // Stored before the menu is built; 3 makes Level 3 playable and leaves Level 4 locked.
    Settings::SetInt("UnlockLevel", 3);
    Load("MainMenu");
    EXPECT_FALSE(IsShown("LevelSelection"));
    Tap("PlayButton");
    EXPECT_TRUE(IsShown("LevelSelection"));
    EXPECT_FALSE(IsShown("Logo"));
    EXPECT_TRUE(log.Contains("Advert: interstitial requested"));

    Tap("Level 4");
    EXPECT_EQ(SceneName(), "MainMenu") << "level 4 is still locked";
    Tap("Level 3");
    // Checked right after the tap, while the loading screen is still up and its progress reads 0%.
    EXPECT_EQ(SceneName(), "Loading");
    EXPECT_EQ(Get("LoadingProgress").GetComponent<Text>()->text, "0%");
    // Asked before the wait for Gameplay, so errors logged while the level itself is built do not
    // count against the menus.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "the menus ran clean up to the level's own build";
    ASSERT_TRUE(WaitForScene("Gameplay"));
    Frames(1);
    EXPECT_EQ(GameManager::Instance->SelectedLevel, 3);
    ASSERT_TRUE(GamePlayManager::instance);
    // The selected level counts from one and lvlnumber from zero, so level 3 shows up here as 2.
    EXPECT_EQ(GamePlayManager::instance->lvlnumber, 2);

    // And back home through the pause screen.
    Tap("PauseButton");
    ASSERT_TRUE(IsShown("PauseScreen"));
    GameSeconds(0.9);  // the panel's buttons pop in one after another
    // MainMenu is a button of the pause screen here; the next line waits for the scene of the same
    // name.
    Tap("MainMenu");
    ASSERT_TRUE(WaitForScene("MainMenu"));
}

TEST_F(MenuScenesTest, TheLevelSelectionSceneAndTheShopLeadOnAndBack) {
    Load("Shop");
    Tap("Select");
    ASSERT_TRUE(WaitForScene("LevelSelection"));
    // The default of -1 tells a missing entry from position 0, so this proves that Select stored
    // the first weapon.
    EXPECT_EQ(Settings::GetInt("WeaponSelected", -1), 0);
    // WaitForScene stops as soon as the name matches, so the frame that Load would have run is
    // added by hand before the new scene is tapped.
    Frames(1);
    Tap("LevelSelection Back");
    ASSERT_TRUE(WaitForScene("MainMenu"));
    Frames(1);
    Tap("ShopButton");
    ASSERT_TRUE(WaitForScene("Shop"));
    Frames(1);
    Tap("ShopBack");
    ASSERT_TRUE(WaitForScene("MainMenu"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(MenuScenesTest, TheBackKeyInLevelSelectionAndTheShopDoesWhatTheirBackButtonDoes) {
    Load("LevelSelection");
    input->TapKey(Key::Escape);
    ASSERT_TRUE(WaitForScene("MainMenu"));
    // These frames give a key press carried over from the last scene the chance to open the
    // dialog, which is what the next check rules out.
    Frames(2);
    EXPECT_FALSE(IsShown("ExitDialog")) << "the press that left the screen does not ask to quit too";

    Load("Shop");
    // One step right lands on the m4, which costs 500. This test stores no score, so the unlock
    // has to end in the notice.
    Tap("ToggleRight");
    Tap("Unlock");
    ASSERT_TRUE(IsShown("NoCoins"));
    input->TapKey(Key::Escape);
    Frames(2);
    EXPECT_FALSE(IsShown("NoCoins")) << "the notice on top closes first, as its OK would";
    EXPECT_EQ(SceneName(), "Shop");
    input->TapKey(Key::Escape);
    ASSERT_TRUE(WaitForScene("MainMenu"));
    Frames(1);
    EXPECT_EQ(Settings::GetInt("WeaponSelected", -1), -1) << "backing out confirms no weapon";

    // In the main menu the key still asks whether to quit, and a second press takes it back.
    input->TapKey(Key::Escape);
    Frames(2);
    EXPECT_TRUE(IsShown("ExitDialog"));
    EXPECT_EQ(SceneName(), "MainMenu");
    input->TapKey(Key::Escape);
    Frames(2);
    EXPECT_FALSE(IsShown("ExitDialog"));
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(MenuScenesTest, TheMusicAndEffectsSwitchesAreAsLeftAfterARelaunch) {
    const auto openSettings = [&] {
        // Opened through the handler instead of a tap. The wait matters because Music and Sound
        // are then tapped by position, which needs the panel at its full size.
        MainMenuHandler::Instance->SettingBtn();
        GameSeconds(1.5);  // the panel and its buttons have popped in
    };
    // Reads the state of a switch as the player sees it, by the name of the sprite on the button.
    const auto face = [&](const char* button) { return Get(button).GetComponent<Image>()->sprite->name; };
    Load("MainMenu");
    openSettings();
    Tap("Music");
    EXPECT_FALSE(SoundManager::Instance()->MusicEnabled());
    EXPECT_EQ(face("Music"), "icon_music_off");

    // The first round leaves the music off and the effects on, the second the other way round, so
    // each switch is seen to come back both on and off.
    Relaunch();
    Load("MainMenu");
    openSettings();
    EXPECT_FALSE(SoundManager::Instance()->MusicEnabled()) << "music stays off";
    EXPECT_TRUE(SoundManager::Instance()->EffectsEnabled());
    EXPECT_EQ(face("Music"), "icon_music_off");
    EXPECT_EQ(face("Sound"), "icon_sound_on");
    Tap("Sound");
    Tap("Music");
    EXPECT_TRUE(SoundManager::Instance()->MusicEnabled()) << "one tap brings the music back";
    EXPECT_EQ(face("Music"), "icon_music_on");

    Relaunch();
    Load("MainMenu");
    EXPECT_TRUE(SoundManager::Instance()->MusicEnabled());
    EXPECT_FALSE(SoundManager::Instance()->EffectsEnabled());
    EXPECT_EQ(face("Sound"), "icon_sound_off");
}

TEST_F(MenuScenesTest, TheNameIsSpelledOnThePanelsKeysAndShownAtTheNextVisit) {
    Load("MainMenu");
    Tap("NamePlate");
    ASSERT_TRUE(IsShown("ChangeNamePannel"));
    // The text expected below holds nothing but the new letters, so these deletes have to clear
    // whatever name the field opened with.
    for (int i = 0; i < 6; ++i) Tap("Key Delete");
    for (const char letter : std::string("RUTH")) Tap(std::string("Key ") + letter);
    // The trailing underscore belongs to the field alone; the name plate and the stored name go
    // without it.
    EXPECT_EQ(Get("NameFieldText").GetComponent<Text>()->text, "RUTH_");
    Tap("Key OK");
    EXPECT_FALSE(IsShown("ChangeNamePannel"));
    EXPECT_EQ(Get("NamePlate Label").GetComponent<Text>()->text, "RUTH");
    EXPECT_EQ(Settings::GetString("PlayerName"), "RUTH");
    EXPECT_EQ(Settings::GetString("setPlayerName"), "yes");
    EXPECT_EQ(GameManager::Instance->GData->PlayerName, "RUTH") << "the game state's own data";

    // Going by way of the shop makes the main menu be built again, so the label has to come from
    // data kept outside the scene.
    Load("Shop");
    Load("MainMenu");
    EXPECT_EQ(Get("NamePlate Label").GetComponent<Text>()->text, "RUTH");
}

TEST_F(MenuScenesTest, EachMenuButtonOpensItsPanelAndThePanelsOwnButtonClosesIt) {
    // A row is one round trip: the button to tap, the panel that must appear and the panel's own
    // way out. All three are object names, so renaming one in the scene means renaming it here.
    const struct {
        const char* button;
        const char* panel;
        const char* close;
    } cases[] = {
        {"PlayButton", "LevelSelection", "LevelSelection Back"},
        {"SoundSettings", "SettingPanel", "Back"},
        {"About", "InfoPannel", "InfoBack"},
        {"Tutorial", "TutorialPannel", "TutorialClose"},
        {"NamePlate", "ChangeNamePannel", "ChangeNameClose"},
        {"StoreButton", "StorePannel", "StoreClose"},
        {"LeaderboardButton", "LeaderBoard", "LeaderBoardClose"},
        {"ShareButton", "Socialmediabutton", "SocialClose"},
        {"QuitButton", "ExitDialog", "ExitNo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh menu for each row keeps a panel that failed to close from covering the button of
        // the next row.
        Load("MainMenu");
        Tap(c.button);
        EXPECT_TRUE(IsShown(c.panel));
        GameSeconds(1.5);  // bodies scale in, buttons pop in, links come in one by one
        Tap(c.close);
        GameSeconds(0.5);
        EXPECT_FALSE(IsShown(c.panel));
        EXPECT_TRUE(IsShown("Logo"));
        EXPECT_TRUE(IsShown("PlayButton"));
    }
}

TEST_F(MenuScenesTest, TheLeaderboardShowsThePlayersOwnStanding) {
    // Name, name flag and level are stored before the menu loads. The row is then only searched
    // for them, so the wording around them is free to change.
    Settings::SetString("PlayerName", "ODA");
    Settings::SetString("setPlayerName", "yes");
    Settings::SetInt("UnlockLevel", 6);
    Load("MainMenu");
    Tap("LeaderboardButton");
    const std::string row = Get("LeaderBoardRow").GetComponent<Text>()->text;
    EXPECT_NE(row.find("ODA"), std::string::npos) << row;
    EXPECT_NE(row.find('6'), std::string::npos) << row;
}

// The panels are built apart and linked in one step: every link between them is in place.
TEST_F(MenuScenesTest, EveryPanelIsLinkedToTheOthersItUses) {
    Load("MainMenu");
    const MainMenuHandler& menu = *MainMenuHandler::Instance;
    GameObject& logo = Get("Logo");
    GameObject& settings = Get("SettingPanel");
    GameObject& info = Get("InfoPannel");
    GameObject& changeName = Get("ChangeNamePannel");
    // Addresses are compared, not names, so a link to a different object fails even if that object
    // is named alike.
    EXPECT_EQ(menu.Logo.Get(), &logo);
    EXPECT_EQ(menu.SettingPanel.Get(), &settings);
    EXPECT_EQ(menu.InfoPannel.Get(), &info);
    EXPECT_EQ(menu.ChangeNamePannel.Get(), &changeName);
    EXPECT_EQ(menu.TutorialPannel.Get(), &Get("TutorialPannel"));
    EXPECT_EQ(menu.StorePannel.Get(), &Get("StorePannel"));
    EXPECT_EQ(menu.LeaderBoardPannel.Get(), &Get("LeaderBoardPannel"));
    EXPECT_EQ(menu.LevelSelection.Get(), &Get("LevelSelection"));
    EXPECT_EQ(menu.ExitDialog.Get(), &Get("ExitDialog"));
    EXPECT_EQ(menu.Socialmediabutton.Get(), &Get("Socialmediabutton"));
    EXPECT_EQ(menu.SettingButton.Get(), &Get("SettingButton"));
    // From here the links point to components, so the component is fetched from the named object
    // before the comparison.
    EXPECT_EQ(menu.MusicButton.Get(), Get("Music").GetComponent<Button>());
    EXPECT_EQ(menu.EffectsButton.Get(), Get("Sound").GetComponent<Button>());
    EXPECT_EQ(menu.coinText.Get(), Get("StoreCoins").GetComponent<Text>());

    const SettingPannelHandler& settingsHandler = *settings.GetComponent<SettingPannelHandler>();
    EXPECT_EQ(settingsHandler.Logo.Get(), &logo);
    EXPECT_EQ(settingsHandler.InfoPannel.Get(), &info);
    EXPECT_EQ(settingsHandler.ChangeNamePannel.Get(), &changeName);
    const InfoPannelHandler& infoHandler = *info.GetComponent<InfoPannelHandler>();
    // This handler links to the logo's Image, while the settings, name and main menu handlers hold
    // the logo's game object.
    EXPECT_EQ(infoHandler.Logo.Get(), logo.GetComponent<Image>());
    EXPECT_EQ(infoHandler.SettingPanel.Get(), &settings);
    EXPECT_EQ(infoHandler.ChangeNamePannel.Get(), &changeName);
    const NameEntry& entry = *changeName.GetComponent<NameEntry>();
    // The name panel and the main menu must share one label, so the two links are compared with
    // each other and no object is named.
    EXPECT_EQ(entry.NameText.Get(), menu.NameText.Get());
    EXPECT_EQ(entry.Logo.Get(), &logo);
    const ExitPanel& backKey = *Get("ExitPanel").GetComponent<ExitPanel>();
    EXPECT_EQ(backKey.exitDialog.Get(), &Get("ExitDialog"));
    EXPECT_EQ(backKey.infoPanel.Get(), &info);
    EXPECT_EQ(backKey.settingPanel.Get(), &settings);
}

TEST_F(MenuScenesTest, TheGearFoldsTheSettingsDrawerAwayAndBackOneItemAtATime) {
    Load("MainMenu");
    const char* items[] = {"SoundSettings", "About", "Tutorial"};
    Tap("SettingButton");
    // Early enough to catch the drawer half folded. Seeing one item gone and another still there
    // proves the order; a later check would also pass if all vanished at once.
    GameSeconds(0.05);
    EXPECT_FALSE(IsShown("Tutorial")) << "the last item goes first";
    EXPECT_TRUE(IsShown("SoundSettings"));
    GameSeconds(0.3);
    for (const char* item : items) EXPECT_FALSE(IsShown(item)) << item;
    Tap("SettingButton");
    GameSeconds(0.3);
    for (const char* item : items) EXPECT_TRUE(IsShown(item)) << item;
}

TEST_F(MenuScenesTest, TheMusicSwitchInTheSettingsPanelTurnsTheMusicOffAndShowsIt) {
    Load("MainMenu");
    Tap("SoundSettings");
    ASSERT_TRUE(IsShown("SettingPanel"));
    GameSeconds(1.5);  // the body scales in, then the buttons pop in
    Tap("Music");
    EXPECT_FALSE(SoundManager::Instance()->MusicEnabled());
    EXPECT_EQ(Get("Music").GetComponent<Image>()->sprite->name, "icon_music_off");
    Tap("Back");
    EXPECT_FALSE(IsShown("SettingPanel"));
    EXPECT_TRUE(IsShown("Logo"));

    // The scene is rebuilt within the same run, without a relaunch, so the sprite must follow a
    // state that outlives the scene.
    Load("MainMenu");
    EXPECT_EQ(Get("Music").GetComponent<Image>()->sprite->name, "icon_music_off") << "the run keeps the switch";
}

TEST_F(MenuScenesTest, TheShopTurnsItsWeaponsAndShowsTheCoinTotal) {
    // 640 covers the m4 at 500 and leaves 140, too little for the sniper at 900, so one run sees
    // both a purchase and a refusal.
    Settings::SetInt("score", 640);
    Settings::SetInt("shotgun", 1);
    Load("Shop");
    EXPECT_EQ(Get("WalletCoins").GetComponent<Text>()->text, "640");
    EXPECT_EQ(Get("WeaponName").GetComponent<Text>()->text, "AK-47");
    EXPECT_TRUE(IsShown("Lock m4"));
    EXPECT_FALSE(IsShown("Lock shotgun")) << "an unlocked weapon starts without its lock";
    const glm::quat before = Get("ak47").transform.LocalRotation();
    GameSeconds(0.5);
    // The dot product of two unit quaternions is the cosine of half the angle between them. A turn
    // of 10 degrees gives about 0.996, which is 0.004 from 1; the limit of 0.0001 is passed at a
    // turn of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(before, Get("ak47").transform.LocalRotation()) - 1.0f), 1e-4f) << "turning";
    for (const char* part : {"Body", "Barrel", "Stock", "Magazine", "Scope"}) {
        const Transform* piece = Get("ak47").transform.Find(part);
        ASSERT_NE(piece, nullptr) << part;
        const MeshRenderer* renderer = piece->gameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << part;
        EXPECT_NE(renderer->mesh, nullptr) << part;
    }

    Tap("ToggleRight");
    EXPECT_TRUE(IsShown("m4"));
    EXPECT_FALSE(IsShown("ak47"));
    // The price is part of the name only while the weapon is locked; after the purchase below the
    // text is just M4.
    EXPECT_EQ(Get("WeaponName").GetComponent<Text>()->text, "M4  -  500 COINS");
    EXPECT_TRUE(IsShown("Unlock"));
    EXPECT_FALSE(IsShown("Select"));
    Tap("Unlock");
    EXPECT_EQ(Settings::GetInt("m4"), 1);
    EXPECT_EQ(Get("WalletCoins").GetComponent<Text>()->text, "140");
    EXPECT_EQ(Get("WeaponName").GetComponent<Text>()->text, "M4");
    EXPECT_TRUE(IsShown("Select"));
    EXPECT_FALSE(IsShown("Lock m4"));
    Tap("ToggleRight");
    Tap("Unlock");
    EXPECT_TRUE(IsShown("NoCoins"));
    Tap("NoCoinsOk");
    EXPECT_FALSE(IsShown("NoCoins"));
}

// ---- layout ------------------------------------------------------------------------------------

struct Widget {
    GameObject* object;
    // A copy taken at the screen size of the moment, so a list has to be collected again after
    // each change of size.
    Rect rect;
};

bool UnderAButton(const GameObject& object, const GameObject& root) {
    // Starts at the parent and stops short of `root`, so neither the object itself nor a root that
    // is a button counts.
    for (const Transform* t = object.transform.Parent(); t && &t->gameObject() != &root; t = t->Parent())
        if (t->gameObject().GetComponent<Button>()) return true;
    return false;
}

// What the player reads, sees and taps under `root`: every button, and every text and picture that
// is not part of a button (its label, its lock) or the backdrop of the whole screen.
void CollectWidgets(const GameObject& object, const GameObject& root, std::vector<Widget>& widgets) {
    for (Transform* child : object.transform.Children()) {
        GameObject& c = child->gameObject();
        // A hidden child ends its whole branch, since nothing below it can be active in the
        // hierarchy.
        if (!c.ActiveInHierarchy()) continue;
        const RectTransform* rect = c.GetComponent<RectTransform>();
        const Image* image = c.GetComponent<Image>();
        const bool button = c.GetComponent<Button>() != nullptr;
        const bool text = c.GetComponent<Text>() != nullptr;
        // An image that is a raycast target is not a picture here; it is collected only if it is
        // also a button or a text.
        const bool picture = image && !image->raycastTarget && c.name != "Background";
        // An object that fails this test is left out, but its children are still visited by the
        // call below.
        if (rect && (button || text || picture) && !UnderAButton(c, root)) widgets.push_back({&c, rect->ScreenRect()});
        CollectWidgets(c, root, widgets);
    }
}

// Goes down like CollectWidgets but takes button labels too, because they have to fit their boxes
// as well. The text of the starting object itself is not included.
void CollectTexts(const GameObject& object, std::vector<const Text*>& texts) {
    for (Transform* child : object.transform.Children()) {
        if (!child->gameObject().ActiveInHierarchy()) continue;
        if (const Text* text = child->gameObject().GetComponent<Text>()) texts.push_back(text);
        CollectTexts(child->gameObject(), texts);
    }
}

// True whichever of the two lies above the other, so callers need not order the pair. Parent and
// child are expected to overlap.
bool Related(const GameObject& a, const GameObject& b) {
    return a.transform.IsChildOf(b.transform) || b.transform.IsChildOf(a.transform);
}

float Overlap(const Rect& a, const Rect& b) {
    const glm::vec2 size = glm::min(a.max, b.max) - glm::max(a.min, b.min);
    // Each axis is cut off at zero on its own; otherwise two negative gaps would multiply into a
    // positive area. Rectangles that share 10 across and 50 up give 500, and those that only touch
    // give 0.
    return std::max(size.x, 0.0f) * std::max(size.y, 0.0f);
}

class MenuLayoutTest : public MenuScenesTest {
protected:
    // Nothing under `root` leaves the screen or overlaps another, and every button is on top where
    // it is drawn, at each of the screens the game meets.
    void ExpectClearLayout(const std::string& state, const std::string& root) {
        const GameObject& top = Get(root);
        for (const glm::vec2 screen :
             {glm::vec2(1920, 1080), glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(2400, 1080)}) {
            SCOPED_TRACE(state + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
            // No frame runs after this, so the rectangles collected next have to follow the new
            // size at once.
            screenService->SetSize(screen);
            std::vector<Widget> widgets;
            CollectWidgets(top, top, widgets);
            // Guards the loops below: with an empty list, from a hidden panel for instance, they
            // would pass without checking anything.
            EXPECT_GE(widgets.size(), 2u);
            for (std::size_t i = 0; i < widgets.size(); ++i) {
                const Widget& w = widgets[i];
                // Half a pixel of slack on all four edges leaves room for float rounding in scaled
                // rectangles.
                EXPECT_GE(w.rect.min.x, -0.5f) << w.object->name;
                EXPECT_GE(w.rect.min.y, -0.5f) << w.object->name;
                EXPECT_LE(w.rect.max.x, screen.x + 0.5f) << w.object->name;
                EXPECT_LE(w.rect.max.y, screen.y + 0.5f) << w.object->name;
                // A widget of no width would stay inside the screen and overlap nothing, so it
                // needs a check of its own.
                EXPECT_GT(w.rect.Size().x, 1.0f) << w.object->name;
                // Starting after `i` compares each pair once and never a widget with itself.
                for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                    if (Related(*w.object, *widgets[j].object)) continue;
                    EXPECT_LT(Overlap(w.rect, widgets[j].rect), 1.0f)
                        << w.object->name << " / " << widgets[j].object->name;
                }
                if (w.object->GetComponent<Button>()) {
                    // The hit must be the button's own object, so a label or lock inside it that
                    // caught the ray would fail here too.
                    const GameObject* hit = engine->GetSystem<UiSystem>()->Raycast(w.rect.Center());
                    EXPECT_EQ(hit, w.object) << w.object->name << " is covered by " << (hit ? hit->name : "nothing");
                }
            }
        }
        screenService->SetSize({1920, 1080});
        ExpectTextsFit(state, top);
    }

    // At the reference size a canvas unit is a pixel. Glyphs are taken as 0.55 of the font size
    // wide and lines as 1.2 high, and long texts may wrap.
    static void ExpectTextsFit(const std::string& state, const GameObject& root) {
        std::vector<const Text*> texts;
        CollectTexts(root, texts);
        for (const Text* text : texts) {
            const glm::vec2 box = text->GetComponent<RectTransform>()->ScreenRect({1920, 1080}).Size();
            const float size = static_cast<float>(text->fontSize);
            // Ten characters at size 40 come to 0.55 * 40 * 10 = 220. In a box 100 wide that makes
            // three lines, which need 3 * 40 * 1.2 = 144 of height.
            const float width = 0.55f * size * static_cast<float>(text->text.size());
            // At least one line, so an empty text still asks for the height of its font.
            const float lines = std::max(1.0f, std::ceil(width / box.x));
            EXPECT_LE(lines * size * 1.2f, box.y + 0.5f)
                << state << ": '" << text->text << "' in " << box.x << "x" << box.y;
            // Without a space there is nowhere to break the line, so the width has to fit even
            // when the box is high enough for several lines.
            if (text->text.find(' ') == std::string::npos) {
                EXPECT_LE(width, box.x) << state << ": '" << text->text << "' cannot wrap";
            }
        }
    }
};

TEST_F(MenuLayoutTest, TheMainMenuAndEachOfItsPanels) {
    const struct {
        const char* state;
        // The handler method that opens the state, or null for the bare menu, which is there as
        // soon as the scene has loaded.
        void (MainMenuHandler::*open)();
        const char* root;
    } states[] = {
        {"menu", nullptr, "Canvas"},
        {"levels", &MainMenuHandler::PlayButtonClick, "LevelSelection"},
        {"settings", &MainMenuHandler::SettingBtn, "SettingPanel"},
        {"info", &MainMenuHandler::InfoButtonClick, "InfoPannel"},
        {"tutorial", &MainMenuHandler::TutorialButtonClick, "TutorialPannel"},
        {"name", &MainMenuHandler::ChangeNameButtonClick, "ChangeNamePannel"},
        {"store", &MainMenuHandler::StoreButtonClick, "StorePannel"},
        {"leaderboard", &MainMenuHandler::LeaderBoardButtonClick, "LeaderBoard"},
        {"share", &MainMenuHandler::ShareButtonClick, "Socialmediabutton"},
        {"exit", &MainMenuHandler::ExitButtonClick, "ExitDialog"},
    };
    for (const auto& s : states) {
        Load("MainMenu");
        // The instance is fetched after each Load, as the scene has been built anew. The outer
        // parentheses are needed because a call binds tighter than ->*.
        if (s.open) (MainMenuHandler::Instance.Get()->*s.open)();
        GameSeconds(1.5);  // every pop-in and reveal has finished
        ExpectClearLayout(s.state, s.root);
    }
}

TEST_F(MenuLayoutTest, TheBackgroundCoversEveryScreenWithoutStretching) {
    Load("MainMenu");
    for (const glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(720, 1280), glm::vec2(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        screenService->SetSize(screen);
        Frames(1);
        const Rect picture = Get("Background").GetComponent<RectTransform>()->ScreenRect();
        // The picture may run past the screen but not fall short of it, so each edge is bound on
        // one side only.
        EXPECT_LE(picture.min.x, 0.5f);
        EXPECT_LE(picture.min.y, 0.5f);
        EXPECT_GE(picture.max.x, screen.x - 0.5f);
        EXPECT_GE(picture.max.y, screen.y - 0.5f);
        // To fill 720x1280 at 16:9 the picture has to be about 2276 wide at 1280 high, so it is
        // cut at the sides and not squeezed.
        EXPECT_NEAR(picture.Size().x / picture.Size().y, 16.0f / 9.0f, 0.01f);
    }
    screenService->SetSize({1920, 1080});
}

TEST_F(MenuLayoutTest, TheOtherMenuScenes) {
    Load("LevelSelection");
    ExpectClearLayout("level selection", "Canvas");
    Load("Shop");
    ExpectClearLayout("shop", "Canvas");
    FindObjectOfType<WeaponSelectionHandler>()->ToggleRight();
    ExpectClearLayout("shop, locked weapon", "Canvas");
    FindObjectOfType<WeaponSelectionHandler>()->BuyWeapon();
    // Rooted at the notice, so the shop's widgets beneath it are not compared with it.
    ExpectClearLayout("shop, no coins", "NoCoins");
    Load("Loading");
    ExpectClearLayout("loading", "Canvas");
}

TEST_F(MenuLayoutTest, TheTurningWeaponsStayInViewBetweenTheShopsTopAndBottomRows) {
    Load("Shop");
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (const glm::vec2 screen :
         {glm::vec2(1920, 1080), glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(2400, 1080)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        screenService->SetSize(screen);
        const auto rect = [&](const char* name) { return Get(name).GetComponent<RectTransform>()->ScreenRect(); };
        // Dividing by the screen height turns pixels into viewport heights, the unit of the
        // projected corners. A name row ending at 270 of 1080 puts the floor at 0.25.
        const float floor = rect("WeaponName").max.y / screen.y;
        // The lowest bottom edge of the three decides, since a weapon must stay clear of all of
        // them.
        const float ceiling =
            std::min({rect("ShopTitle").min.y, rect("Wallet").min.y, rect("ShopBack").min.y}) / screen.y;
        // Visibility is not asked, so weapons the shop currently hides are measured as well.
        for (Transform* weapon : Get("Weapons").transform.Children()) {
            for (const float yaw : {0.0f, 45.0f, 90.0f, 135.0f}) {
                // No frame runs between this and the projection, so the shop's own turning cannot
                // change the angle under test.
                weapon->SetLocalEulerAngles({0, yaw, 0});
                for (Transform* piece : weapon->Children()) {
                    const MeshBounds& bounds = piece->gameObject().GetComponent<MeshRenderer>()->mesh->Bounds();
                    for (int corner = 0; corner < 8; ++corner) {
                        // The three bits of `corner` pick the upper or lower bound per axis: 5 is
                        // binary 101 and takes max x, min y and max z.
                        const glm::vec3 local{corner & 1 ? bounds.max.x : bounds.min.x,
                                              corner & 2 ? bounds.max.y : bounds.min.y,
                                              corner & 4 ? bounds.max.z : bounds.min.z};
                        // The corner goes from the piece's space to the world and then to the
                        // viewport, with the aspect of the screen under test.
                        const glm::vec3 view =
                            camera->WorldToViewportPoint(piece->TransformPoint(local), camera->AspectFor(screen));
                        const std::string where = weapon->gameObject().name + " " + piece->gameObject().name;
                        EXPECT_GT(view.x, 0.0f) << where << " at " << yaw;
                        EXPECT_LT(view.x, 1.0f) << where << " at " << yaw;
                        EXPECT_GT(view.y, floor) << where << " at " << yaw;
                        EXPECT_LT(view.y, ceiling) << where << " at " << yaw;
                    }
                }
            }
        }
    }
    screenService->SetSize({1920, 1080});
}

}  // namespace
}  // namespace hh::test
