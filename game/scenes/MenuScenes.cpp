// The four menu scenes: the main menu with its panels, level selection, the loading screen and the
// weapon shop. Everything is laid out in 1920×1080 reference units on canvases that keep the whole
// reference rectangle on any screen. Each element is pinned to the edge or corner it belongs to and
// offset inwards from there, and every panel sits centred inside the reference rectangle, so a
// wider or taller screen only moves elements apart.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/AudioClipsSource.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsKeys.h"
#include "game/frontend/BackKey.h"
#include "game/frontend/CompanyInfo.h"
#include "game/frontend/CoverCanvas.h"
#include "game/frontend/ExitPanel.h"
#include "game/frontend/InfoPannelHandler.h"
#include "game/frontend/LevelSelectionHandler.h"
#include "game/frontend/LoadingScriptHandler.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/NameEntry.h"
#include "game/frontend/SettingPannelHandler.h"
#include "game/frontend/Show.h"
#include "game/frontend/SpriteCatalog.h"
#include "game/frontend/TutorialPannelHandler.h"
#include "game/frontend/UpdateCoins.h"
#include "game/frontend/WeaponModels.h"
#include "game/frontend/WeaponSelectionHandler.h"
#include "game/scenes/CanvasBuilder.h"
#include "game/scenes/EnableEvent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/settings/Settings.h"

namespace hh {
namespace {

// One dark style: deep charcoal, bone white, blood red.
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kBone{0.89f, 0.86f, 0.78f, 1.0f};
constexpr glm::vec4 kBlood{0.68f, 0.06f, 0.05f, 1.0f};
constexpr glm::vec4 kBackdrop{0.03f, 0.03f, 0.035f, 0.86f};
constexpr glm::vec4 kLockShade{0.02f, 0.02f, 0.02f, 0.72f};

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kRight{1.0f, 0.5f};

// The pages the menu links to.
constexpr const char* kFacebookPage = "https://www.facebook.com/hollowhousegame";
constexpr const char* kFacebookPageNumber = "104857362948571";
constexpr const char* kTwitterProfile = "https://twitter.com/hollowhousegame";
constexpr const char* kTwitterUserId = "1293847561029384756";
constexpr const char* kYoutubeChannel = "https://www.youtube.com/@hollowhousegame";
constexpr const char* kPrivacyPolicy = "https://hollowhouse.game/privacy";
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=game.hollowhouse";
constexpr const char* kMoreGames = "https://play.google.com/store/apps/dev?id=hollowhouse";

template <class T>
std::function<void()> Call(T& target, void (T::*operation)()) {
    Ref<T> ref(target);
    return [ref, operation] {
        if (ref) ((*ref).*operation)();
    };
}

// The canvas pieces the menus are made of.
class MenuUi {
public:
    explicit MenuUi(Scene& scene) : ui(scene) {}

    CanvasBuilder ui;

    Image& Picture(GameObject& object, std::string_view sprite, bool catchesPointer = false) {
        Image& image = ui.AddImage(object, kWhite);
        image.sprite = MenuSprite(sprite);
        image.raycastTarget = catchesPointer;
        return image;
    }

    Text& Caption(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                  std::string text, int fontSize, glm::vec4 color = kBone) {
        Text& label = ui.AddText(ui.Rect(name, parent, anchor, position, size), std::move(text), fontSize);
        label.color = color;
        return label;
    }

    Button& TextButton(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, std::string label, std::function<void()> onClick, int fontSize = 40,
                       std::string_view face = "button_face") {
        GameObject& object = ui.Rect(name, parent, anchor, position, size);
        Picture(object, face, true);
        Button& button = object.AddComponent<Button>();
        if (onClick) button.onClick.AddPersistentListener(std::move(onClick));
        Text& text = ui.AddText(ui.Fill(name + " Label", object), std::move(label), fontSize);
        text.color = kBone;
        return button;
    }

    // The icons are round badges, so the icon is the button's own face (and the switches change it).
    Button& IconButton(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position, float size,
                       std::string_view icon, std::function<void()> onClick) {
        GameObject& object = ui.Rect(name, parent, anchor, position, {size, size});
        Picture(object, icon, true);
        Button& button = object.AddComponent<Button>();
        if (onClick) button.onClick.AddPersistentListener(std::move(onClick));
        return button;
    }

    // A panel over the whole screen: a backdrop that keeps taps off whatever lies beneath, and the
    // body as its first child, centred in the reference rectangle.
    GameObject& Modal(const std::string& name, GameObject& parent, glm::vec2 bodySize, const std::string& title) {
        GameObject& panel = ui.Fill(name, parent);
        ui.AddImage(panel, kBackdrop);
        GameObject& body = ui.Rect(name + " Body", panel, kCentre, {0, 0}, bodySize);
        Picture(body, "panel_background", true);
        if (!title.empty()) Caption(name + " Title", body, kTop, {0, -80}, {700, 100}, title, 60, kBlood);
        return panel;
    }

    static GameObject& BodyOf(GameObject& panel) { return panel.transform.GetChild(0).gameObject(); }

    GameObject& Background(GameObject& canvas) {
        GameObject& background = ui.Fill("Background", canvas);
        Picture(background, "menu_background");
        background.AddComponent<CoverCanvas>().focus = {0.74f, 0.45f};  // the house
        return background;
    }
};

// The menus write the player's name into the one GameData the game state holds.
std::shared_ptr<GameData> SharedGameData(Scene& scene) {
    if (GameManager::Instance && GameManager::Instance->GData) return GameManager::Instance->GData;
    for (GameObject* object : scene.Objects())
        if (GameManager* manager = object->GetComponent<GameManager>(); manager && manager->GData)
            return manager->GData;
    return std::make_shared<GameData>();
}

std::string StoredPlayerName() {
    return Settings::GetString(SettingsKeys::SetPlayerName) == "yes" ? Settings::GetString(SettingsKeys::PlayerName)
                                                                     : std::string("PLAYER");
}

// Ten level buttons in two rows of five; every one but the first starts under a lock and not
// clickable, until the handler opens it.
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
        m.ui.AddImage(lock, kLockShade).raycastTarget = false;
        m.Picture(m.ui.Rect("Lock Icon " + number, lock, kCentre, {0, 0}, {110, 110}), "icon_lock");
        handler.LockObjs.emplace_back(lock);
    }
}

// ---- Main menu ---------------------------------------------------------------------------------

void BuildMenuScreen(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    m.Background(canvas);
    GameObject& logo = m.ui.Rect("Logo", canvas, kTop, {0, -215}, {880, 330});
    m.Picture(logo, "logo");
    menu.Logo = logo;

    Button& play = m.IconButton("PlayButton", canvas, kCentre, {0, -70}, 300, "icon_play",
                                Call(menu, &MainMenuHandler::PlayButtonClick));
    menu.PlayButton = play.gameObject();

    // The name plate is also the way to change the name.
    Button& plate = m.TextButton("NamePlate", canvas, kTopLeft, {270, -80}, {460, 100}, "",
                                 Call(menu, &MainMenuHandler::ChangeNameButtonClick));
    menu.NameText = plate.transform().GetChild(0).gameObject().GetComponent<Text>();
    menu.NameText->text = "PLAYER";
    m.TextButton("QuitButton", canvas, kTopRight, {-140, -80}, {220, 100}, "QUIT",
                 Call(menu, &MainMenuHandler::ExitButtonClick));

    // The settings drawer: the gear opens and closes the row of items beside it, one by one.
    Button& gear = m.IconButton("SettingButton", canvas, kBottomLeft, {110, 110}, 150, "icon_settings", nullptr);
    menu.SettingButton = gear.gameObject();
    const auto slot = [](int index) { return glm::vec2(100.0f + 150.0f * static_cast<float>(index), 0.0f); };
    m.IconButton("SoundSettings", gear.gameObject(), kRight, slot(0), 130, "icon_sound_on",
                 Call(menu, &MainMenuHandler::SettingBtn));
    m.IconButton("About", gear.gameObject(), kRight, slot(1), 130, "icon_info",
                 Call(menu, &MainMenuHandler::InfoButtonClick));
    m.TextButton("Tutorial", gear.gameObject(), kRight, slot(2), {130, 130}, "?",
                 Call(menu, &MainMenuHandler::TutorialButtonClick), 72, "button_tile");
    Ref<MainMenuHandler> menuRef(menu);
    Ref<GameObject> gearRef(gear.gameObject());
    gear.onClick.AddPersistentListener([menuRef, gearRef] {
        if (!menuRef || !gearRef || gearRef->transform.ChildCount() == 0) return;
        const bool open = gearRef->transform.GetChild(0).gameObject().ActiveSelf();
        menuRef->CallMethod(open ? "CountDownSettingButtonOFF" : "CountDownSettingButtonON");
    });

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
    for (int i = 0; i < 4; ++i) {
        Button& button = m.TextButton(row[i].name, canvas, kBottomRight, {-145.0f - 250.0f * static_cast<float>(i), 90},
                                      {230, 100}, row[i].label, Call(menu, row[i].operation), 36);
        if (row[i].operation == &MainMenuHandler::LeaderBoardButtonClick) {
            button.interactable = false;  // until the leaderboard says it is ready
            menu.LeaderboardButton = button;
        }
    }
}

void BuildSocialLinks(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    // A panel like the others; its items, the body first, are what the menu reveals one by one.
    GameObject& group = m.ui.Fill("Socialmediabutton", canvas);
    m.ui.AddImage(group, kBackdrop);
    menu.Socialmediabutton = group;
    std::vector<GameObject*> items;
    GameObject& body = m.ui.Rect("SocialBody", group, kCentre, {0, 20}, {1400, 720});
    m.Picture(body, "panel_background", true);
    items.push_back(&body);
    items.push_back(
        &m.Caption("SocialTitle", group, kCentre, {0, 250}, {800, 100}, "SPREAD THE FEAR", 64, kBlood).gameObject());
    const struct {
        const char* name;
        const char* label;
        glm::vec2 at;
        void (MainMenuHandler::*operation)();
    } links[] = {
        {"Facebook", "FACEBOOK", {-420, 80}, &MainMenuHandler::Fb},
        {"Twitter", "TWITTER", {0, 80}, &MainMenuHandler::Twitter},
        {"PrivacyPolicy", "PRIVACY", {420, 80}, &MainMenuHandler::Privacy},
        {"RateUs", "RATE US", {-210, -60}, &MainMenuHandler::RateUsButtonClick},
        {"MoreGames", "MORE GAMES", {210, -60}, &MainMenuHandler::MoreGamesButtonClick},
    };
    for (const auto& link : links) {
        Button& button =
            m.TextButton(link.name, group, kCentre, link.at, {380, 110}, link.label, Call(menu, link.operation));
        items.push_back(&button.gameObject());
        if (link.operation == &MainMenuHandler::Privacy) menu.privacyButton = button.gameObject();
        if (link.operation == &MainMenuHandler::RateUsButtonClick) menu.rateButton = button.gameObject();
        if (link.operation == &MainMenuHandler::MoreGamesButtonClick) menu.moreButton = button.gameObject();
    }
    items.push_back(
        &m.IconButton("SocialClose", group, kCentre, {0, -230}, 130, "icon_back", Call(menu, &MainMenuHandler::Cross))
             .gameObject());
    // The links come in one by one each time the group opens.
    for (GameObject* item : items) item->SetActive(false);
    Ref<MainMenuHandler> menuRef(menu);
    group.AddComponent<EnableEvent>().onEnable.AddPersistentListener([menuRef] {
        if (menuRef) menuRef->CallMethod("CountDown");
    });
    group.SetActive(false);
}

GameObject& BuildLevelSelectionPanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& panel = m.Modal("LevelSelection", canvas, {1500, 800}, "CHOOSE A LEVEL");
    GameObject& body = MenuUi::BodyOf(panel);
    BuildLevelGrid(m, body, panel.AddComponent<LevelSelectionHandler>());
    m.IconButton("LevelSelection Back", body, kTopLeft, {110, -110}, 130, "icon_back",
                 Call(menu, &MainMenuHandler::Cross));
    panel.SetActive(false);
    return panel;
}

GameObject& BuildSettingsPanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& panel = m.Modal("SettingPanel", canvas, {1100, 620}, "SETTINGS");
    GameObject& body = MenuUi::BodyOf(panel);
    auto& handler = panel.AddComponent<SettingPannelHandler>();
    const struct {
        const char* name;
        const char* caption;
        const char* icon;
        std::function<void()> onClick;
    } buttons[] = {
        {"Music", "MUSIC", "icon_music_on", Call(menu, &MainMenuHandler::MusicEnable)},
        {"Sound", "SOUND", "icon_sound_on", Call(menu, &MainMenuHandler::EffectsEnable)},
        {"Info", "ABOUT", "icon_info", Call(menu, &MainMenuHandler::InfoButtonClick)},
        {"Back", "BACK", "icon_back", Call(handler, &SettingPannelHandler::OnSettingPannelClose)},
    };
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 4; ++i) {
        const float x = -330.0f + 220.0f * static_cast<float>(i);
        Button& button =
            m.IconButton(buttons[i].name, body, kCentre, {x, -20}, 170, buttons[i].icon, buttons[i].onClick);
        button.transform().SetLocalScale(glm::vec3(0.0f));  // they pop in when the panel opens
        made.emplace_back(button.gameObject());
        m.Caption(std::string(buttons[i].name) + " Caption", body, kCentre, {x, -165}, {200, 60}, buttons[i].caption,
                  32);
    }
    handler.music = made[0];
    handler.sound = made[1];
    handler.info = made[2];
    handler.back = made[3];
    handler.Logo = menu.Logo;
    handler.SettingPanel = panel;
    menu.MusicButton = made[0]->GetComponent<Button>();
    menu.EffectsButton = made[1]->GetComponent<Button>();
    menu.MusicButtonEnable = MenuSprite("icon_music_on");
    menu.MusicButtonDisable = MenuSprite("icon_music_off");
    menu.EffectButtonEnable = MenuSprite("icon_sound_on");
    menu.EffectButtonDisable = MenuSprite("icon_sound_off");
    body.transform.SetLocalScale(glm::vec3(0.0f));  // the menu scales it in
    panel.SetActive(false);
    return panel;
}

GameObject& BuildInfoPanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& panel = m.Modal("InfoPannel", canvas, {1200, 700}, "THE HOUSE");
    GameObject& body = MenuUi::BodyOf(panel);
    m.Caption("Credits", body, kCentre, {0, 110}, {1000, 150},
              "Ten nights. One house. Find what it hides and get out before your light dies.", 36);
    auto& links = panel.AddComponent<CompanyInfo>();
    links.FacebookLink = kFacebookPage;
    links.FacebookPageNumber = kFacebookPageNumber;
    links.TwitterLink = kTwitterProfile;
    links.TwitterPageId = kTwitterUserId;
    links.YoutubeLink = kYoutubeChannel;
    auto& handler = panel.AddComponent<InfoPannelHandler>();
    const auto popIn = [](Button& button) {
        button.transform().SetLocalScale(glm::vec3(0.0f));
        return Ref<GameObject>(button.gameObject());
    };
    handler.fb = popIn(m.TextButton("Fb", body, kCentre, {-340, -60}, {300, 110}, "FACEBOOK",
                                    Call(links, &CompanyInfo::LikeUsFaceBook)));
    handler.twitter = popIn(m.TextButton("Twitter", body, kCentre, {0, -60}, {300, 110}, "TWITTER",
                                         Call(links, &CompanyInfo::LikeUsTwitter)));
    handler.youtube = popIn(m.TextButton("Youtube", body, kCentre, {340, -60}, {300, 110}, "YOUTUBE",
                                         Call(links, &CompanyInfo::LikeUsYoutube)));
    handler.back = popIn(m.IconButton("InfoBack", body, kCentre, {0, -230}, 130, "icon_back",
                                      Call(handler, &InfoPannelHandler::OnInfoPannelClose)));
    handler.Logo = menu.Logo->GetComponent<Image>();
    handler.InfoPannel = panel;
    body.transform.SetLocalScale(glm::vec3(0.0f));  // the menu scales it in
    panel.SetActive(false);
    return panel;
}

GameObject& BuildTutorialPanel(MenuUi& m, GameObject& canvas) {
    GameObject& panel = m.ui.Fill("TutorialPannel", canvas);
    m.ui.AddImage(panel, kBackdrop);
    GameObject& container = m.ui.Rect("TutorialContainer", panel, kCentre, {0, 0}, {1300, 760});
    m.Picture(container, "panel_background", true);
    GameObject& screens = m.ui.Rect("TutorialScreens", container, kCentre, {0, 40}, {1000, 520});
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
    for (int i = 0; i < 5; ++i) {
        GameObject& page = m.ui.Fill("TutorialPage " + std::to_string(i), screens);
        m.Caption("TutorialPage Title " + std::to_string(i), page, kTop, {0, -50}, {1000, 100}, pages[i].title, 64,
                  kBlood);
        m.Caption("TutorialPage Text " + std::to_string(i), page, kCentre, {0, -40}, {1000, 300}, pages[i].text, 42);
        page.SetActive(i == 0);
    }
    auto& handler = panel.AddComponent<TutorialPannelHandler>();
    handler.TutorialPannel = panel;
    handler.TutorialScreens = screens;
    m.TextButton("TutorialNext", container, kBottomRight, {-190, 85}, {300, 110}, "NEXT",
                 Call(handler, &TutorialPannelHandler::TutorialScreenRightBtnClick));
    m.IconButton("TutorialClose", container, kTopLeft, {90, -90}, 120, "icon_back",
                 Call(handler, &TutorialPannelHandler::TutorialCloseBtnClick));
    panel.SetActive(false);
    return panel;
}

GameObject& BuildChangeNamePanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& panel = m.Modal("ChangeNamePannel", canvas, {1500, 860}, "YOUR NAME");
    GameObject& body = MenuUi::BodyOf(panel);
    auto& entry = panel.AddComponent<NameEntry>();
    GameObject& field = m.ui.Rect("NameField", body, kCentre, {0, 200}, {800, 110});
    m.Picture(field, "bar_frame");
    entry.entryText = m.Caption("NameFieldText", field, kCentre, {0, 0}, {760, 100}, "_", 56);
    entry.NameText = menu.NameText;
    entry.ChangeNamePannel = panel;
    entry.Logo = menu.Logo;
    Ref<NameEntry> entryRef(entry);
    // The input layer has no text entry, so the panel is its own keyboard.
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        const float column = static_cast<float>(i % 10);
        const float row = static_cast<float>(i / 10);
        m.TextButton(
            std::string("Key ") + letter, body, kCentre, {-562.5f + 125.0f * column, 60.0f - 120.0f * row}, {110, 100},
            std::string(1, letter),
            [entryRef, letter] {
                if (entryRef) entryRef->TypeLetter(letter);
            },
            48, "button_tile");
    }
    m.TextButton("Key Delete", body, kCentre, {250, -180}, {235, 100}, "DEL", Call(entry, &NameEntry::Backspace));
    m.TextButton("Key OK", body, kCentre, {500, -180}, {235, 100}, "OK", Call(entry, &NameEntry::Submit));
    m.Caption("NameHint", body, kCentre, {0, -330}, {1000, 70}, "Tap the letters, then OK.", 34);
    m.IconButton("ChangeNameClose", body, kTopLeft, {100, -100}, 130, "icon_back", Call(entry, &NameEntry::Close));
    panel.SetActive(false);
    return panel;
}

GameObject& BuildStorePanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& panel = m.Modal("StorePannel", canvas, {1100, 640}, "STORE");
    GameObject& body = MenuUi::BodyOf(panel);
    m.Picture(m.ui.Rect("StoreCoin", body, kCentre, {-120, 90}, {120, 120}), "icon_coin");
    auto& coins = panel.AddComponent<UpdateCoins>();
    coins.coinText = m.Caption("StoreCoins", body, kCentre, {80, 90}, {240, 110}, "0", 64);
    menu.coinText = coins.coinText;
    m.Caption("StoreText", body, kCentre, {0, -40}, {900, 80}, "Spend your coins on weapons in the armory.", 36);
    m.TextButton("StoreArmory", body, kCentre, {0, -180}, {380, 110}, "ARMORY", Call(menu, &MainMenuHandler::Shop));
    Ref<GameObject> panelRef(panel);
    m.IconButton("StoreClose", body, kTopLeft, {100, -100}, 130, "icon_back", [panelRef] { Hide(panelRef); });
    panel.SetActive(false);
    return panel;
}

// The leaderboard is the player's own standing: there is no online board to wait for.
GameObject& BuildLeaderboardPanel(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& holder = m.ui.Fill("LeaderBoard", canvas);
    GameObject& panel = m.Modal("LeaderBoardPannel", holder, {1100, 700}, "LEADERBOARD");
    GameObject& body = MenuUi::BodyOf(panel);
    m.Caption("LeaderBoardHeader", body, kCentre, {0, 150}, {900, 70}, "RANK      NAME      NIGHT", 36, kBlood);
    Ref<Text> standing = m.Caption("LeaderBoardRow", body, kCentre, {0, 60}, {900, 90}, "", 48);
    m.Caption("LeaderBoardHint", body, kCentre, {0, -100}, {900, 80}, "Survive more nights to climb.", 36);
    panel.AddComponent<EnableEvent>().onEnable.AddPersistentListener([standing] {
        if (!standing) return;
        const int night = std::clamp(Settings::GetInt(SettingsKeys::UnlockLevel, 0), 1, GameManager::kLevelCount);
        standing->text = "1      " + StoredPlayerName() + "      " + std::to_string(night);
    });
    Ref<GameObject> holderRef(holder);
    m.IconButton("LeaderBoardClose", body, kTopLeft, {100, -100}, 130, "icon_back", [holderRef] { Hide(holderRef); });
    menu.LeaderBoardPannel = panel;
    holder.SetActive(false);
    return holder;
}

GameObject& BuildExitDialog(MenuUi& m, GameObject& canvas, MainMenuHandler& menu) {
    GameObject& dialog = m.Modal("ExitDialog", canvas, {1000, 520}, "LEAVE THE HOUSE?");
    GameObject& body = MenuUi::BodyOf(dialog);
    m.Caption("ExitText", body, kCentre, {0, 30}, {800, 80}, "The doors will still be here.", 38);
    m.TextButton("ExitYes", body, kCentre, {-200, -140}, {300, 110}, "YES", Call(menu, &MainMenuHandler::Yes));
    m.TextButton("ExitNo", body, kCentre, {200, -140}, {300, 110}, "NO", Call(menu, &MainMenuHandler::No));
    dialog.SetActive(false);
    return dialog;
}

}  // namespace

void BuildMainMenu(Scene& scene) {
    PlaceGameManager(scene);
    PlaceClipRegistry(scene);
    // The interface audio manager lives from the first menu on; later menus' copies remove themselves.
    scene.CreateObject("AudioManager").AddComponent<AudioManager>().AssignAllClips();

    auto& menu = scene.CreateObject("MainMenuHandler").AddComponent<MainMenuHandler>();
    menu.Gdata = SharedGameData(scene);
    menu.RateUsAndriod = kStorePage;
    menu.MoreAppAndriod = kMoreGames;
    menu.FacebookPageLink = kFacebookPage;
    menu.TwitterProfileLink = kTwitterProfile;
    menu.PrivacyPolicyLink = kPrivacyPolicy;

    MenuUi m(scene);
    GameObject& canvas = m.ui.MakeCanvas("Canvas");
    BuildMenuScreen(m, canvas, menu);
    BuildSocialLinks(m, canvas, menu);
    menu.LevelSelection = BuildLevelSelectionPanel(m, canvas, menu);
    menu.SettingPanel = BuildSettingsPanel(m, canvas, menu);
    menu.InfoPannel = BuildInfoPanel(m, canvas, menu);
    if (InfoPannelHandler* info = menu.InfoPannel->GetComponent<InfoPannelHandler>())
        info->SettingPanel = menu.SettingPanel;
    if (SettingPannelHandler* settings = menu.SettingPanel->GetComponent<SettingPannelHandler>())
        settings->InfoPannel = menu.InfoPannel;
    menu.TutorialPannel = BuildTutorialPanel(m, canvas);
    menu.ChangeNamePannel = BuildChangeNamePanel(m, canvas, menu);
    if (SettingPannelHandler* settings = menu.SettingPanel->GetComponent<SettingPannelHandler>())
        settings->ChangeNamePannel = menu.ChangeNamePannel;
    if (InfoPannelHandler* info = menu.InfoPannel->GetComponent<InfoPannelHandler>())
        info->ChangeNamePannel = menu.ChangeNamePannel;
    menu.StorePannel = BuildStorePanel(m, canvas, menu);
    BuildLeaderboardPanel(m, canvas, menu);
    menu.ExitDialog = BuildExitDialog(m, canvas, menu);

    auto& backKey = scene.CreateObject("ExitPanel").AddComponent<ExitPanel>();
    backKey.exitDialog = menu.ExitDialog;
    backKey.logo = menu.Logo;
    backKey.infoPanel = menu.InfoPannel;
    backKey.settingPanel = menu.SettingPanel;

    scene.CreateObject("LeaderboardReady")
        .AddComponent<StartEvent>()
        .onStart.AddPersistentListener(Call(menu, &MainMenuHandler::OnLeaderboardReadyToShow));
}

void BuildLevelSelection(Scene& scene) {
    PlaceGameManager(scene);
    PlaceClipRegistry(scene);

    MenuUi m(scene);
    GameObject& canvas = m.ui.MakeCanvas("Canvas");
    m.Background(canvas);
    GameObject& screen = m.ui.Fill("LevelSelection", canvas);
    GameObject& body = m.ui.Rect("LevelSelection Body", screen, kCentre, {0, 0}, {1500, 800});
    m.Picture(body, "panel_background", true);
    m.Caption("LevelSelection Title", body, kTop, {0, -80}, {700, 100}, "CHOOSE A LEVEL", 60, kBlood);
    auto& handler = screen.AddComponent<LevelSelectionHandler>();
    BuildLevelGrid(m, body, handler);
    Button& back = m.IconButton("LevelSelection Back", body, kTopLeft, {110, -110}, 130, "icon_back",
                                Call(handler, &LevelSelectionHandler::BackButtonClick));
    screen.AddComponent<BackKey>().buttons = {back};
}

void BuildLoading(Scene& scene) {
    PlaceGameManager(scene);
    PlaceClipRegistry(scene);

    MenuUi m(scene);
    GameObject& canvas = m.ui.MakeCanvas("Canvas");
    m.Background(canvas);
    m.Caption("LoadingTitle", canvas, kCentre, {0, 180}, {1000, 140}, "LOADING", 96, kBlood);
    m.Caption("LoadingTip", canvas, kCentre, {0, 40}, {1400, 100}, "Keep your torch charged. The dark is not empty.",
              40);
    GameObject& frame = m.ui.Rect("LoadingBarFrame", canvas, kCentre, {0, -120}, {1000, 80});
    m.Picture(frame, "bar_frame");
    auto& handler = scene.CreateObject("LoadingScriptHandler").AddComponent<LoadingScriptHandler>();
    Image& bar = m.Picture(m.ui.Rect("LoadingBar", frame, kCentre, {0, 0}, {960, 48}), "bar_fill");
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    handler.LoadingBar = bar;
    handler.LoadingProgress = m.Caption("LoadingProgress", canvas, kCentre, {0, -230}, {400, 90}, "0%", 56);
}

void BuildShop(Scene& scene) {
    PlaceGameManager(scene);
    PlaceClipRegistry(scene);

    // The models turn on a stand above the screen's buttons; the handler's children are the
    // weapons, in list order. The camera looks below the stand, so the models sit in the screen's
    // upper half, and stands far enough back that the longest one fits a portrait screen.
    GameObject& weapons = scene.CreateObject("Weapons");
    weapons.transform.SetPosition({0, 1.2f, 0});
    auto& handler = weapons.AddComponent<WeaponSelectionHandler>();
    GameObject& camera = scene.CreateObject("ShopCamera");
    camera.tag = "MainCamera";
    camera.transform.SetPosition({0, 1.2f, -3.2f});
    camera.transform.LookAt(glm::vec3(0, 0.7f, 0));
    camera.AddComponent<Camera>().clearColour = {0.05f, 0.045f, 0.05f, 1.0f};
    GameObject& key = scene.CreateObject("KeyLight");
    key.transform.SetEulerAngles({40, 25, 0});
    Light& keyLight = key.AddComponent<Light>();
    keyLight.type = LightType::Directional;
    keyLight.colour = glm::vec3(kBone);
    keyLight.intensity = 1.8f;
    GameObject& fill = scene.CreateObject("FillLight");
    fill.transform.SetPosition({-0.6f, 1.5f, -1.8f});
    Light& fillLight = fill.AddComponent<Light>();
    fillLight.colour = glm::vec3(kBone);
    fillLight.intensity = 1.2f;
    fillLight.range = 6.0f;
    GameObject& rim = scene.CreateObject("RimLight");
    rim.transform.SetPosition({0.8f, 1.6f, 1.2f});
    Light& rimLight = rim.AddComponent<Light>();
    rimLight.colour = glm::vec3(kBlood);
    rimLight.intensity = 2.0f;
    rimLight.range = 4.0f;

    MenuUi m(scene);
    GameObject& canvas = m.ui.MakeCanvas("Canvas");
    m.ui.AddText(m.ui.Rect("ShopTitle", canvas, kTop, {0, -100}, {700, 120}), "ARMORY", 80).color = kBlood;
    Button& back = m.IconButton("ShopBack", canvas, kTopLeft, {110, -110}, 150, "icon_back",
                                Call(handler, &WeaponSelectionHandler::BackButtonClick));
    GameObject& wallet = m.ui.Rect("Wallet", canvas, kTopRight, {-200, -100}, {320, 110});
    m.Picture(wallet, "button_face");
    m.Picture(m.ui.Rect("WalletCoin", wallet, kLeft, {60, 0}, {80, 80}), "icon_coin");
    auto& coins = wallet.AddComponent<UpdateCoins>();
    coins.coinText = m.Caption("WalletCoins", wallet, kCentre, {40, 0}, {200, 100}, "0", 52);

    m.TextButton("ToggleLeft", canvas, kLeft, {150, 60}, {170, 220}, "<",
                 Call(handler, &WeaponSelectionHandler::ToggleLeft), 96, "button_tile");
    m.TextButton("ToggleRight", canvas, kRight, {-150, 60}, {170, 220}, ">",
                 Call(handler, &WeaponSelectionHandler::ToggleRight), 96, "button_tile");
    Ref<Text> title = m.Caption("WeaponName", canvas, kBottom, {0, 430}, {700, 90}, "", 56);

    handler.select = m.TextButton("Select", canvas, kBottom, {0, 130}, {440, 120}, "SELECT",
                                  Call(handler, &WeaponSelectionHandler::Confirm), 48);
    // The shown weapon's name, with its price while it is locked.
    const auto showTitle = [title](std::size_t index) {
        if (!title || index >= WeaponModels().size()) return;
        const WeaponModel& model = WeaponModels()[index];
        title->text = IsWeaponUnlocked(model.gun)
                          ? model.title
                          : std::string(model.title) + "  -  " + std::to_string(model.price) + " COINS";
    };
    Ref<WeaponSelectionHandler> handlerRef(handler);
    handler.unlock = m.TextButton(
        "Unlock", canvas, kBottom, {0, 130}, {440, 120}, "UNLOCK",
        [handlerRef, showTitle] {
            if (!handlerRef) return;
            handlerRef->BuyWeapon();
            showTitle(static_cast<std::size_t>(handlerRef->Index()));
        },
        48);
    m.TextButton("Play", canvas, kBottomRight, {-200, 130}, {320, 120}, "PLAY",
                 Call(handler, &WeaponSelectionHandler::NextButtonClick), 48);

    const auto& models = WeaponModels();
    for (std::size_t i = 0; i < models.size(); ++i) {
        const WeaponModel& model = models[i];
        handler.coins.push_back(model.price);
        GameObject& slot = m.ui.Rect(std::string("Slot ") + model.gun, canvas, kBottom,
                                     {-340.0f + 170.0f * static_cast<float>(i), 290}, {150, 110});
        m.Picture(slot, "button_tile");
        m.Caption(std::string("Slot Name ") + model.gun, slot, kTop, {0, -30}, {140, 50}, model.title, 28);
        Ref<GameObject> lock;
        if (std::string(model.gun) != "ak47") {
            GameObject& overlay = m.ui.Rect(std::string("Lock ") + model.gun, slot, kBottom, {0, 30}, {46, 46});
            m.Picture(overlay, "icon_lock");
            overlay.SetActive(!IsWeaponUnlocked(model.gun));
            lock = overlay;
        }
        handler.LockObjs.push_back(lock);

        GameObject& weapon = BuildWeaponModel(scene, weapons.transform, model);
        weapon.AddComponent<EnableEvent>().onEnable.AddPersistentListener([showTitle, i] { showTitle(i); });
    }
    // The first weapon needs no key: its buttons start as the screen opens on it.
    handler.unlock->gameObject().SetActive(false);

    GameObject& notice = m.Modal("NoCoins", canvas, {900, 480}, "NOT ENOUGH COINS");
    GameObject& noticeBody = MenuUi::BodyOf(notice);
    m.Caption("NoCoinsText", noticeBody, kCentre, {0, 20}, {760, 80}, "Escape the house to earn more.", 38);
    Button& ok = m.TextButton("NoCoinsOk", noticeBody, kCentre, {0, -140}, {300, 110}, "OK",
                              Call(handler, &WeaponSelectionHandler::Ok));
    notice.SetActive(false);
    handler.noCoins = notice;
    // The back key closes the notice first, as its OK would, and otherwise leaves the shop.
    canvas.AddComponent<BackKey>().buttons = {ok, back};
}

}  // namespace hh
