// The four menu scenes: the main menu with its panels (one builder per panel in menus/, linked by
// `WireMainMenu`), level selection, the loading screen and the weapon shop.
#include <memory>
#include <string>

#include "game/audio/AudioClipsSource.h"
#include "game/audio/AudioManager.h"
#include "game/camera/WeaponRotation.h"
#include "game/core/GameManager.h"
#include "game/frontend/BackKey.h"
#include "game/frontend/ExitPanel.h"
#include "game/frontend/InfoPannelHandler.h"
#include "game/frontend/LevelSelectionHandler.h"
#include "game/frontend/LoadingScriptHandler.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/NameEntry.h"
#include "game/frontend/SettingPannelHandler.h"
#include "game/frontend/SpriteCatalog.h"
#include "game/frontend/UpdateCoins.h"
#include "game/frontend/WeaponModels.h"
#include "game/frontend/WeaponSelectionHandler.h"
#include "game/frontend/WeaponTitle.h"
#include "game/scenes/EnableEvent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartEvent.h"
#include "game/scenes/menus/MenuLinks.h"
#include "game/scenes/menus/MenuPanels.h"
#include "game/scenes/menus/MenuUi.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace hh {
namespace {

using namespace anchor;

// The menus write the player's name into the one GameData the game state holds.
std::shared_ptr<GameData> SharedGameData(Scene& scene) {
    // Instance is asked first. The scan below covers a scene that holds a GameManager with data
    // while Instance is empty or has no GData. A manager without data is passed over.
    if (GameManager::Instance && GameManager::Instance->GData) return GameManager::Instance->GData;
    for (GameObject* object : scene.Objects())
        if (GameManager* manager = object->GetComponent<GameManager>(); manager && manager->GData)
            return manager->GData;
    // Last resort when no manager has data: a fresh GameData, so the caller never gets null.
    // Nothing here gives it to a manager, so only holders of the returned pointer see what is
    // written into it.
    return std::make_shared<GameData>();
}

}  // namespace

// Fills in the references that cross from one panel to another. BuildMainMenu calls it once all
// the panels exist, because a builder can only know what was built before it: the settings panel,
// for one, needs the info and change-name panels, which are built later.
void WireMainMenu(MainMenuHandler& menu, const MainMenuPanels& panels, ExitPanel& backKey) {
    menu.Logo = panels.screen.logo;
    menu.PlayButton = panels.screen.playButton;
    menu.NameText = panels.screen.nameText;
    menu.SettingButton = panels.screen.settingButton;
    menu.LeaderboardButton = panels.screen.leaderboardButton;
    menu.Socialmediabutton = panels.social.group;
    menu.privacyButton = panels.social.privacyButton;
    menu.rateButton = panels.social.rateButton;
    menu.moreButton = panels.social.moreButton;
    menu.LevelSelection = panels.levelSelection;
    menu.SettingPanel = panels.settings.panel;
    menu.MusicButton = panels.settings.musicButton;
    menu.EffectsButton = panels.settings.soundButton;
    menu.InfoPannel = panels.info.panel;
    menu.TutorialPannel = panels.tutorial;
    menu.ChangeNamePannel = panels.changeName.panel;
    menu.StorePannel = panels.store.panel;
    menu.coinText = panels.store.coinText;
    menu.LeaderBoardPannel = panels.leaderboard.panel;
    menu.ExitDialog = panels.exitDialog;

    // The handler references may be empty, so each of these three blocks checks its own with Get()
    // before writing through it. An empty one leaves that panel without its links, and the rest is
    // still wired.
    if (SettingPannelHandler* settings = panels.settings.handler.Get()) {
        settings->Logo = panels.screen.logo;
        settings->InfoPannel = panels.info.panel;
        settings->ChangeNamePannel = panels.changeName.panel;
    }
    if (InfoPannelHandler* info = panels.info.handler.Get()) {
        // This handler takes the logo's Image, not the logo object as the others do, so the
        // component is looked up here. The check keeps GetComponent from being called through an
        // empty reference; without a logo the link is null.
        info->Logo = panels.screen.logo ? panels.screen.logo->GetComponent<Image>() : nullptr;
        info->SettingPanel = panels.settings.panel;
        info->ChangeNamePannel = panels.changeName.panel;
    }
    if (NameEntry* entry = panels.changeName.entry.Get()) {
        entry->NameText = panels.screen.nameText;
        entry->Logo = panels.screen.logo;
    }

    backKey.exitDialog = panels.exitDialog;
    backKey.logo = panels.screen.logo;
    backKey.infoPanel = panels.info.panel;
    backKey.settingPanel = panels.settings.panel;
}

// The order matters. The game manager comes before SharedGameData, which looks through the scene
// for one; the menu handler comes before the panels, because most of their builders take it by
// reference; and the wiring comes after the last panel, when MainMenuPanels is full.
void BuildMainMenu(Scene& scene) {
    PlaceGameManager(scene);
    PlaceClipRegistry(scene);
    // The interface audio manager lives from the first menu on; later menus' copies remove themselves.
    scene.CreateObject("AudioManager").AddComponent<AudioManager>().AssignAllClips();

    auto& menu = scene.CreateObject("MainMenuHandler").AddComponent<MainMenuHandler>();
    menu.Gdata = SharedGameData(scene);
    menu.RateUsAndriod = menu_links::kStorePage;
    menu.MoreAppAndriod = menu_links::kMoreGames;
    menu.FacebookPageLink = menu_links::kFacebookPage;
    menu.TwitterProfileLink = menu_links::kTwitterProfile;
    menu.PrivacyPolicyLink = menu_links::kPrivacyPolicy;
    menu.MusicButtonEnable = MenuSprite("icon_music_on");
    menu.MusicButtonDisable = MenuSprite("icon_music_off");
    menu.EffectButtonEnable = MenuSprite("icon_sound_on");
    menu.EffectButtonDisable = MenuSprite("icon_sound_off");

    MenuUi m(scene);
    GameObject& canvas = m.ui.MakeCanvas("Canvas");
    MainMenuPanels panels;
    // Builders that take `menu` can bind their buttons to it while they build. The info, tutorial,
    // change-name and leaderboard panels are built without it, and their links to the menu are
    // made in WireMainMenu.
    panels.screen = BuildMenuScreen(m, canvas, menu);
    panels.social = BuildSocialLinks(m, canvas, menu);
    panels.levelSelection = BuildLevelSelectionPanel(m, canvas, menu);
    panels.settings = BuildSettingsPanel(m, canvas, menu);
    panels.info = BuildInfoPanel(m, canvas);
    panels.tutorial = BuildTutorialPanel(m, canvas);
    panels.changeName = BuildChangeNamePanel(m, canvas);
    panels.store = BuildStorePanel(m, canvas, menu);
    panels.leaderboard = BuildLeaderboardPanel(m, canvas);
    panels.exitDialog = BuildExitDialog(m, canvas, menu);

    auto& backKey = scene.CreateObject("ExitPanel").AddComponent<ExitPanel>();
    WireMainMenu(menu, panels, backKey);

    // The call is only registered here, so it reaches the menu when the event fires, after the
    // wiring above, and not during the build.
    scene.CreateObject("LeaderboardReady")
        .AddComponent<StartEvent>()
        .onStart.AddPersistentListener(Call(menu, &MainMenuHandler::OnLeaderboardReadyToShow));
}

// The screen object carries the handler and the back key; the panel's picture, title, grid and
// back button hang under the body inside it. The handler is added before the grid and the back
// button because both are given a reference to it.
void BuildLevelSelection(Scene& scene) {
    PlaceGameManager(scene);
    PlaceClipRegistry(scene);

    MenuUi m(scene);
    GameObject& canvas = m.ui.MakeCanvas("Canvas");
    m.Background(canvas);
    GameObject& screen = m.ui.Fill("LevelSelection", canvas);
    GameObject& body = m.ui.Rect("LevelSelection Body", screen, kCentre, {0, 0}, {1500, 800});
    m.Picture(body, "panel_background", true);
    // Two compact placements are given: 472 by 258 for a wide small screen, and the same measures
    // turned, 258 by 472, for a tall one. The 1500 by 800 above is the full-size layout.
    m.ui.Compact(body, CompactPlace::At(kCentre, {0, 0}, {472, 258}), CompactPlace::At(kCentre, {0, 0}, {258, 472}));
    m.CompactTitle(
        m.Caption("LevelSelection Title", body, kTop, {0, -80}, {700, 100}, "CHOOSE A LEVEL", 60, kMenuBlood).gameObject());
    auto& handler = screen.AddComponent<LevelSelectionHandler>();
    BuildLevelGrid(m, body, handler);
    Button& back = m.IconButton("LevelSelection Back", body, kTopLeft, {110, -110}, 130, "icon_back",
                                Call(handler, &LevelSelectionHandler::BackButtonClick));
    m.CompactCorner(back.gameObject());
    screen.AddComponent<BackKey>().buttons = {back};
}

// The handler sits on an object of its own and is given just the bar and the percentage text. The
// title and the tip are not known to it and stay as they are built here.
void BuildLoading(Scene& scene) {
    PlaceGameManager(scene);
    PlaceClipRegistry(scene);

    MenuUi m(scene);
    GameObject& canvas = m.ui.MakeCanvas("Canvas");
    m.Background(canvas);
    Text& title = m.Caption("LoadingTitle", canvas, kCentre, {0, 180}, {1000, 140}, "LOADING", 96, kMenuBlood);
    m.ui.Compact(title.gameObject(), CompactPlace::At(kCentre, {0, 60}, {300, 50}, 30), CompactPlace::At(kCentre, {0, 70}, {240, 50}, 30));
    Text& tip = m.Caption("LoadingTip", canvas, kCentre, {0, 40}, {1400, 100},
                          "Keep your torch charged. The dark is not empty.", 40);
    m.ui.Compact(tip.gameObject(), CompactPlace::At(kCentre, {0, 10}, {440, 40}, 14), CompactPlace::At(kCentre, {0, 10}, {250, 60}, 14));
    GameObject& frame = m.ui.Rect("LoadingBarFrame", canvas, kCentre, {0, -120}, {1000, 80});
    m.Picture(frame, "bar_frame");
    m.ui.Compact(frame, CompactPlace::At(kCentre, {0, -30}, {300, 24}), CompactPlace::At(kCentre, {0, -40}, {240, 24}));
    auto& handler = scene.CreateObject("LoadingScriptHandler").AddComponent<LoadingScriptHandler>();
    // The bar is a child of its frame, so it is centred in it and follows it. At full size, 960 by
    // 48 inside 1000 by 80 leaves a border of 20 at the sides and 16 above and below; the compact
    // sizes leave 5 or 6.
    Image& bar = m.Picture(m.ui.Rect("LoadingBar", frame, kCentre, {0, 0}, {960, 48}), "bar_fill");
    m.ui.Compact(bar.gameObject(), CompactPlace::At(kCentre, {0, 0}, {288, 14}), CompactPlace::At(kCentre, {0, 0}, {230, 14}));
    bar.fillMethod = FillMethod::Horizontal;
    // Starts the bar empty, in step with the "0%" of the text below.
    bar.SetFillAmount(0.0f);
    handler.LoadingBar = bar;
    handler.LoadingProgress = m.Caption("LoadingProgress", canvas, kCentre, {0, -230}, {400, 90}, "0%", 56);
    // Reads the caption back through the handler, so the assignment above must come first.
    m.ui.Compact(handler.LoadingProgress->gameObject(), CompactPlace::At(kCentre, {0, -60}, {120, 30}, 18),
                 CompactPlace::At(kCentre, {0, -76}, {120, 30}, 18));
}

// Builds the stand first and the interface second, because the buttons call the handler that sits
// on the stand. The loop over the weapon models then joins the two: index i means the same weapon
// in the handler's prices and lock list, among the stand's children and in the call that shows the
// caption.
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
    // The camera is level with the stand at 1.2 and looks at a point 0.5 lower and 3.2 away, so it
    // tilts down by about 9 degrees. That tilt is what lifts the models above the middle of the
    // picture.
    camera.transform.LookAt(glm::vec3(0, 0.7f, 0));
    camera.AddComponent<Camera>().clearColour = {0.05f, 0.045f, 0.05f, 1.0f};
    GameObject& key = scene.CreateObject("KeyLight");
    key.transform.SetEulerAngles({40, 25, 0});
    Light& keyLight = key.AddComponent<Light>();
    keyLight.type = LightType::Directional;
    keyLight.colour = glm::vec3(kMenuBone);
    keyLight.intensity = 1.8f;
    GameObject& fill = scene.CreateObject("FillLight");
    fill.transform.SetPosition({-0.6f, 1.5f, -1.8f});
    Light& fillLight = fill.AddComponent<Light>();
    fillLight.colour = glm::vec3(kMenuBone);
    fillLight.intensity = 1.2f;
    fillLight.range = 6.0f;
    GameObject& rim = scene.CreateObject("RimLight");
    // At +Z the light is behind the models as the camera at -Z sees them, so it catches their
    // edges. It is about 1.5 from the stand, within its range of 4; if it is moved, the range must
    // still reach.
    rim.transform.SetPosition({0.8f, 1.6f, 1.2f});
    Light& rimLight = rim.AddComponent<Light>();
    rimLight.colour = glm::vec3(kMenuBlood);
    rimLight.intensity = 2.0f;
    rimLight.range = 4.0f;

    MenuUi m(scene);
    GameObject& canvas = m.ui.MakeCanvas("Canvas");
    // On a small screen, one weapon at a time: the strip of slots goes, the rest keeps to the edges.
    Text& shopTitle = m.ui.AddText(m.ui.Rect("ShopTitle", canvas, kTop, {0, -100}, {700, 120}), "ARMORY", 80);
    shopTitle.color = kMenuBlood;
    m.ui.Compact(shopTitle.gameObject(), CompactPlace::At(kTop, {0, -28}, {200, 36}, 22), CompactPlace::At(kTop, {0, -80}, {200, 36}, 22));
    Button& back = m.IconButton("ShopBack", canvas, kTopLeft, {110, -110}, 150, "icon_back",
                                Call(handler, &WeaponSelectionHandler::BackButtonClick));
    m.CompactCorner(back.gameObject());
    GameObject& wallet = m.ui.Rect("Wallet", canvas, kTopRight, {-200, -100}, {320, 110});
    m.Picture(wallet, "button_face");
    m.ui.Compact(wallet, CompactPlace::At(kTopRight, {-60, -32}, {104, 44}));
    GameObject& walletCoin = m.ui.Rect("WalletCoin", wallet, kLeft, {60, 0}, {80, 80});
    m.Picture(walletCoin, "icon_coin");
    m.ui.Compact(walletCoin, CompactPlace::At(kLeft, {18, 0}, {28, 28}));
    auto& coins = wallet.AddComponent<UpdateCoins>();
    coins.coinText = m.Caption("WalletCoins", wallet, kCentre, {40, 0}, {200, 100}, "0", 52);
    m.ui.Compact(coins.coinText->gameObject(), CompactPlace::At(kCentre, {14, 0}, {64, 40}, 20));

    Button& left = m.TextButton("ToggleLeft", canvas, kLeft, {150, 60}, {170, 220}, "<",
                                Call(handler, &WeaponSelectionHandler::ToggleLeft), 96, "button_tile");
    m.ui.Compact(left.gameObject(), CompactPlace::At(kLeft, {36, 0}, {56, 72}, 28), CompactPlace::At(kLeft, {36, 40}, {56, 72}, 28));
    Button& right = m.TextButton("ToggleRight", canvas, kRight, {-150, 60}, {170, 220}, ">",
                                 Call(handler, &WeaponSelectionHandler::ToggleRight), 96, "button_tile");
    m.ui.Compact(right.gameObject(), CompactPlace::At(kRight, {-36, 0}, {56, 72}, 28), CompactPlace::At(kRight, {-36, 40}, {56, 72}, 28));
    Text& title = m.Caption("WeaponName", canvas, kBottom, {0, 430}, {700, 90}, "", 56);
    m.ui.Compact(title.gameObject(), CompactPlace::At(kBottom, {0, 76}, {260, 28}, 18), CompactPlace::At(kBottom, {0, 140}, {250, 28}, 18));
    // Added before the unlock button and the weapons because both use it: the button calls its
    // Unlock, not the handler, and each weapon calls its Show when it is enabled.
    auto& caption = title.gameObject().AddComponent<WeaponTitle>();
    caption.title = title;
    caption.shop = handler;

    // Select and Unlock have the same place and size in every layout, so they lie on top of each
    // other and just one should be active at a time.
    handler.select = m.TextButton("Select", canvas, kBottom, {0, 130}, {440, 130}, "SELECT",
                                  Call(handler, &WeaponSelectionHandler::Confirm), 48);
    handler.unlock =
        m.TextButton("Unlock", canvas, kBottom, {0, 130}, {440, 130}, "UNLOCK", Call(caption, &WeaponTitle::Unlock), 48);
    for (Button* choice : {handler.select.Get(), handler.unlock.Get()})
        m.ui.Compact(choice->gameObject(), CompactPlace::At(kBottom, {0, 32}, {140, 48}, 18),
                     CompactPlace::At(kBottom, {0, 88}, {160, 48}, 18));
    Button& play = m.TextButton("Play", canvas, kBottomRight, {-200, 130}, {320, 130}, "PLAY",
                                Call(handler, &WeaponSelectionHandler::NextButtonClick), 48);
    m.ui.Compact(play.gameObject(), CompactPlace::At(kBottomRight, {-60, 32}, {104, 48}, 18),
                 CompactPlace::At(kBottom, {0, 32}, {160, 48}, 18));

    const auto& models = WeaponModels();
    for (std::size_t i = 0; i < models.size(); ++i) {
        const WeaponModel& model = models[i];
        handler.coins.push_back(model.price);
        // Slots are 150 wide and stand 170 apart, which leaves 20 between them. The first is at
        // -340, the third at 0 and the fifth at 340, so a row of five is centred; another count
        // needs a new start value.
        GameObject& slot = m.ui.Rect(std::string("Slot ") + model.gun, canvas, kBottom,
                                     {-340.0f + 170.0f * static_cast<float>(i), 290}, {150, 110});
        m.Picture(slot, "button_tile");
        m.ui.Compact(slot, CompactPlace::Hidden());
        m.Caption(std::string("Slot Name ") + model.gun, slot, kTop, {0, -30}, {170, 50}, model.title, 32);
        // Stays empty for ak47, which gets no lock, but is pushed into LockObjs all the same:
        // leaving it out would shift the later locks onto the wrong weapons.
        Ref<GameObject> lock;
        if (std::string(model.gun) != "ak47") {
            GameObject& overlay = m.ui.Rect(std::string("Lock ") + model.gun, slot, kBottom, {0, 30}, {46, 46});
            m.Picture(overlay, "icon_lock");
            overlay.SetActive(!IsWeaponUnlocked(model.gun));
            lock = overlay;
        }
        handler.LockObjs.push_back(lock);

        GameObject& weapon = BuildWeaponModel(scene, weapons.transform, model);
        weapon.AddComponent<WeaponRotation>();  // turning slowly on its stand
        // The listener holds a checked reference, so if the caption is gone when a weapon is
        // enabled, nothing happens. The index is copied, since the loop has moved on by then.
        Ref<WeaponTitle> captionRef(caption);
        weapon.AddComponent<EnableEvent>().onEnable.AddPersistentListener([captionRef, i] {
            if (captionRef) captionRef->Show(i);
        });
    }
    // The first weapon needs no key: its buttons start as the screen opens on it.
    handler.unlock->gameObject().SetActive(false);

    GameObject& notice = m.Modal("NoCoins", canvas, {900, 480}, "NOT ENOUGH COINS");
    m.ui.CompactGroup(notice, 110);
    m.CompactModal(notice, {400, 200}, {258, 220}, false);
    GameObject& noticeBody = MenuUi::BodyOf(notice);
    Text& noticeText = m.Caption("NoCoinsText", noticeBody, kCentre, {0, 20}, {760, 80}, "Escape the house to earn more.", 38);
    m.ui.Compact(noticeText.gameObject(), CompactPlace::At(kCentre, {0, 10}, {360, 40}, 15),
                 CompactPlace::At(kCentre, {0, 10}, {240, 50}, 15));
    Button& ok = m.TextButton("NoCoinsOk", noticeBody, kCentre, {0, -140}, {300, 110}, "OK",
                              Call(handler, &WeaponSelectionHandler::Ok));
    m.ui.Compact(ok.gameObject(), CompactPlace::At(kCentre, {0, -56}, {120, 48}, 18), CompactPlace::At(kCentre, {0, -60}, {120, 48}, 18));
    // Hidden only after its contents are in place. The handler gets the reference so that it can
    // bring the notice up.
    notice.SetActive(false);
    handler.noCoins = notice;
    // The back key closes the notice first, as its OK would, and otherwise leaves the shop.
    canvas.AddComponent<BackKey>().buttons = {ok, back};
}

}  // namespace hh
