/*
 * Runs the main menu by showing and hiding panels in response to button methods that are exposed
 * by name. Start restores the clock, the player's name and the sound switches, so the button faces
 * and the status flags begin in step with SoundManager. The info and settings panels first scale
 * their body in, then tell their own handler to continue. The drawer groups open and close through
 * tasks that step through the children one at a time.
 */
#include "game/frontend/MainMenuHandler.h"

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Sounds.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/frontend/InfoPannelHandler.h"
#include "game/frontend/SettingPannelHandler.h"
#include "game/frontend/Show.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/os/Adverts.h"
#include "platform/os/UrlOpener.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace hh {
namespace {

// The play button swings between its starting scale and this one, taking kPulseSeconds each way.
constexpr float kPulseScale = 0.95f;
constexpr float kPulseSeconds = 0.75f;
constexpr float kPanelBodySeconds = 0.25f;
// The pause between one drawer item and the next, and also the lead-in before the first where
// there is one.
constexpr float kStaggerSeconds = 0.05f;

void ClickSound() { PlayRegistryEffect(&AudioClipsSource::PlayButtonClick); }

// A missing button or a button without an Image is passed over, so a scene may leave either out.
void SetFace(const Ref<Button>& button, const SpritePtr& sprite) {
    if (!button) return;
    if (Image* image = button->GetComponent<Image>()) image->sprite = sprite;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The panel's first child is its body; it scales in before the panel's own buttons pop in.
Tween ScaleInBody(const Ref<GameObject>& panel) {
    // The body is found by position, so reordering the panel's children changes what is scaled.
    // With no panel or no child an empty Tween is returned.
    if (!panel || panel->transform.ChildCount() == 0) return {};
    return ScaleTo(panel->transform.GetChild(0), 1.0f, kPanelBodySeconds).SetEase(Ease::OutBounce);
}

}  // namespace

// The strings are the names by which the methods are called, and ToggleSettingDrawer relies on two
// of them: renaming one here means renaming it there too.
MainMenuHandler::MainMenuHandler() {
    ExposeMethod("PlayButtonClick", [this] { PlayButtonClick(); });
    ExposeMethod("SettingsButtonClick", [this] { SettingsButtonClick(); });
    ExposeMethod("Cross", [this] { Cross(); });
    ExposeMethod("ShareButtonClick", [this] { ShareButtonClick(); });
    ExposeMethod("InfoButtonClick", [this] { InfoButtonClick(); });
    ExposeMethod("SettingBtn", [this] { SettingBtn(); });
    ExposeMethod("OnGameSettingPannelShow", [this] { OnGameSettingPannelShow(); });
    ExposeMethod("TutorialButtonClick", [this] { TutorialButtonClick(); });
    ExposeMethod("ChangeNameButtonClick", [this] { ChangeNameButtonClick(); });
    ExposeMethod("StoreButtonClick", [this] { StoreButtonClick(); });
    ExposeMethod("LeaderBoardButtonClick", [this] { LeaderBoardButtonClick(); });
    ExposeMethod("OnLeaderboardReadyToShow", [this] { OnLeaderboardReadyToShow(); });
    ExposeMethod("Shop", [this] { Shop(); });
    ExposeMethod("ExitButtonClick", [this] { ExitButtonClick(); });
    ExposeMethod("Yes", [this] { Yes(); });
    ExposeMethod("No", [this] { No(); });
    ExposeMethod("MoreGamesButtonClick", [this] { MoreGamesButtonClick(); });
    ExposeMethod("RateUsButtonClick", [this] { RateUsButtonClick(); });
    ExposeMethod("Fb", [this] { Fb(); });
    ExposeMethod("Twitter", [this] { Twitter(); });
    ExposeMethod("Privacy", [this] { Privacy(); });
    ExposeMethod("MusicEnable", [this] { MusicEnable(); });
    ExposeMethod("EffectsEnable", [this] { EffectsEnable(); });
    ExposeMethod("SoundOnOffButtonClick", [this] { SoundOnOffButtonClick(); });
    ExposeMethod("MusicOnOffButtonClick", [this] { MusicOnOffButtonClick(); });
    ExposeMethod("YouTube", [this] { YouTube(); });
    // These last four return a Task, so each is wrapped in StartTask to run over several frames.
    ExposeMethod("CountDown", [this] { StartTask("CountDown", CountDown()); });
    ExposeMethod("CountDownSettingButtonON",
                 [this] { StartTask("CountDownSettingButtonON", CountDownSettingButtonON()); });
    ExposeMethod("CountDownSocialMediaOff",
                 [this] { StartTask("CountDownSocialMediaOff", CountDownSocialMediaOff()); });
    ExposeMethod("CountDownSettingButtonOFF",
                 [this] { StartTask("CountDownSettingButtonOFF", CountDownSettingButtonOFF()); });
}

void MainMenuHandler::Awake() {
    // The first menu to wake keeps the slot; a later one does not replace it.
    if (!Instance) Instance = this;
}

void MainMenuHandler::Start() {
    // A level left paused still has the clock stopped.
    Time::SetTimeScale(1.0f);
    // The name is shown only when the stored flag is exactly "yes"; otherwise the text set in the
    // scene stays.
    if (Settings::GetString(SettingsKeys::SetPlayerName) == "yes" && NameText)
        NameText->text = Settings::GetString(SettingsKeys::PlayerName);
    // A loop count of -1 repeats without end, and Yoyo runs each second pass backwards, so the
    // scale returns smoothly.
    if (PlayButton) ScaleTo(PlayButton->transform, kPulseScale, kPulseSeconds).SetLoops(-1, LoopType::Yoyo);

    SoundManager* sounds = SoundManager::Instance();
    // Everything below needs the sound manager; without one the faces and both status flags keep
    // the values they had.
    if (!sounds) return;
    if (AudioClipsSource::Instance) sounds->PlayBackgroundMusic(AudioClipsSource::Instance->MainMenuClip);
    SetFace(MusicButton, sounds->MusicEnabled() ? MusicButtonEnable : MusicButtonDisable);
    SetFace(EffectsButton, sounds->EffectsEnabled() ? EffectButtonEnable : EffectButtonDisable);
    // The switches outlive the menu: a menu that started from "on" while music was switched off
    // earlier in the run would spend the player's first tap switching off what is already off.
    musicStatus = sounds->MusicEnabled();
    effectStatus = sounds->EffectsEnabled();
}

// Only opens the level panel over the menu; no scene is loaded here.
void MainMenuHandler::PlayButtonClick() {
    Adverts::RequestInterstitial();
    Show(LevelSelection);
    Hide(Logo);
    ClickSound();
}

void MainMenuHandler::ToggleSettingDrawer() {
    if (!SettingButton || SettingButton->transform.ChildCount() == 0) return;
    // The first child stands for the whole drawer. Reveal switches it on first and HideChildren
    // switches it off last, so it is active whenever any part of the drawer has been opened by
    // them.
    const bool open = SettingButton->transform.GetChild(0).gameObject().ActiveSelf();
    CallMethod(open ? "CountDownSettingButtonOFF" : "CountDownSettingButtonON");
}

// Shows the panel at once, without the body's scale-in or the call to its handler that SettingBtn
// brings.
void MainMenuHandler::SettingsButtonClick() {
    ClickSound();
    Show(SettingPanel);
    Hide(Socialmediabutton);
    Hide(InfoPannel);
    Hide(Logo);
    Hide(ChangeNamePannel);
}

// Returns to the plain menu from whichever of these panels is open, so one close method serves
// them all.
void MainMenuHandler::Cross() {
    Show(Logo);
    Hide(SettingPanel);
    Hide(InfoPannel);
    Hide(Socialmediabutton);
    Hide(LevelSelection);
    // Sharing hides the settings group and nothing else brings it back: closing is where it returns.
    Show(SettingButton);
}

void MainMenuHandler::ShareButtonClick() {
    ClickSound();
    Show(Socialmediabutton);
    Hide(SettingButton);
    Hide(InfoPannel);
    Hide(ChangeNamePannel);
}

void MainMenuHandler::InfoButtonClick() {
    ClickSound();
    Show(InfoPannel);
    Hide(SettingPanel);
    Hide(Socialmediabutton);
    Hide(ChangeNamePannel);
    // The callback captures its own copy of the reference rather than this menu. It is tested
    // again when the tween completes, because the panel may be gone by then.
    const Ref<GameObject> panel = InfoPannel;
    ScaleInBody(panel).OnComplete([panel] {
        if (!panel) return;
        if (InfoPannelHandler* handler = panel->GetComponent<InfoPannelHandler>()) handler->OnInfoPannelOpen();
    });
}

// Adds the click sound and hides the logo; the rest is left to OnGameSettingPannelShow, which can
// also be called alone.
void MainMenuHandler::SettingBtn() {
    ClickSound();
    Hide(Logo);
    OnGameSettingPannelShow();
}

void MainMenuHandler::OnGameSettingPannelShow() {
    Show(SettingPanel);
    const Ref<GameObject> panel = SettingPanel;
    // The handler is told only once the body has finished scaling, so its own opening step follows
    // the body's.
    ScaleInBody(panel).OnComplete([panel] {
        if (!panel) return;
        if (SettingPannelHandler* handler = panel->GetComponent<SettingPannelHandler>()) handler->OnSettingPannelOpen();
    });
}

void MainMenuHandler::TutorialButtonClick() { Show(TutorialPannel); }

void MainMenuHandler::ChangeNameButtonClick() {
    ClickSound();
    Show(ChangeNamePannel);
    Hide(Logo);
}

// Takes the new name to the visible text, the game data and the settings. The first two are
// optional, and the setting is written even when both are missing.
void MainMenuHandler::UpdatePlayerName(const std::string& playerName) {
    if (NameText) NameText->text = playerName;
    if (Gdata) {
        Gdata->PlayerName = playerName;
        Gdata->SetPlayerName = true;
    }
    Settings::SetString(SettingsKeys::PlayerName, playerName);
}

void MainMenuHandler::StoreButtonClick() { Show(StorePannel); }

void MainMenuHandler::LeaderBoardButtonClick() {
    // Switches on the panel's parent, not the panel itself; a panel with no parent is left alone.
    if (LeaderBoardPannel && LeaderBoardPannel->transform.Parent())
        LeaderBoardPannel->transform.Parent()->gameObject().SetActive(true);
}

void MainMenuHandler::OnLeaderboardReadyToShow() {
    if (LeaderboardButton) LeaderboardButton->interactable = true;
}

void MainMenuHandler::Shop() {
    ClickSound();
    // Loads the scene directly, without going through GameManager.
    SceneManager::LoadScene(SceneNames::Shop);
}

void MainMenuHandler::ExitButtonClick() {
    Hide(Logo);
    Show(ExitDialog);
}

void MainMenuHandler::Yes() { Application::Quit(); }

// Undoes ExitButtonClick: the dialog goes and the logo returns.
void MainMenuHandler::No() {
    Hide(ExitDialog);
    Show(Logo);
}

void MainMenuHandler::MoreGamesButtonClick() {
    ClickSound();
    Url::Open(MoreAppAndriod);
}

void MainMenuHandler::RateUsButtonClick() { Url::Open(RateUsAndriod); }
void MainMenuHandler::Fb() { Url::Open(FacebookPageLink); }
void MainMenuHandler::Twitter() { Url::Open(TwitterProfileLink); }
void MainMenuHandler::Privacy() { Url::Open(PrivacyPolicyLink); }

void MainMenuHandler::MusicEnable() {
    musicStatus = !musicStatus;
    if (!MusicButtonEnable && !MusicButtonDisable) return;
    SetFace(MusicButton, musicStatus ? MusicButtonEnable : MusicButtonDisable);
    // The new state comes from the menu's flag and not from the manager, which is why Start copies
    // the manager's state into the flag.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetMusicEnabled(musicStatus);
    Debug::Log(std::string("Music Status") + BoolText(musicStatus));
}

void MainMenuHandler::EffectsEnable() {
    effectStatus = !effectStatus;
    if (!EffectButtonEnable && !EffectButtonDisable) return;
    SetFace(EffectsButton, effectStatus ? EffectButtonEnable : EffectButtonDisable);
    // Effects follow the same path as music with their own flag, so either can be off while the
    // other plays.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->SetEffectsEnabled(effectStatus);
    Debug::Log(std::string("Effects Status") + BoolText(effectStatus));
}

Task MainMenuHandler::CountDown() { co_await Reveal(Socialmediabutton); }
Task MainMenuHandler::CountDownSettingButtonON() { co_await Reveal(SettingButton); }
// False hides the last item straight away; the settings drawer passes true and pauses once before
// it starts.
Task MainMenuHandler::CountDownSocialMediaOff() { co_await HideChildren(Socialmediabutton, false); }
Task MainMenuHandler::CountDownSettingButtonOFF() { co_await HideChildren(SettingButton, true); }

// The group's own button takes no taps while its items come and go one by one.
Task MainMenuHandler::Reveal(Ref<GameObject> group) {
    if (!group) co_return;
    // Held as a Ref and tested again at the end, since the button may be destroyed during the
    // waits.
    Ref<Button> button(group->GetComponent<Button>());
    if (button) button->SetEnabled(false);
    co_await WaitForSeconds(kStaggerSeconds);
    // The group is tested before its child count is read, and both are read again after each wait,
    // so a group destroyed midway ends the loop and added children are still reached.
    for (int i = 0; group && i < group->transform.ChildCount(); ++i) {
        group->transform.GetChild(i).gameObject().SetActive(true);
        co_await WaitForSeconds(kStaggerSeconds);
    }
    if (button) button->SetEnabled(true);
}

// Hides from the last child to the first, the reverse of Reveal. With three children and firstWait
// set, they go at about 0.05, 0.10 and 0.15 seconds and the button works again at about 0.20;
// without it, each step comes 0.05 sooner.
Task MainMenuHandler::HideChildren(Ref<GameObject> group, bool firstWait) {
    if (!group) co_return;
    Ref<Button> button(group->GetComponent<Button>());
    if (button) button->SetEnabled(false);
    if (firstWait) co_await WaitForSeconds(kStaggerSeconds);
    for (int i = group ? group->transform.ChildCount() - 1 : -1; i >= 0; --i) {
        if (!group) break;
        // The count was taken before the waits, so an index is checked again in case children have
        // been removed since.
        if (i < group->transform.ChildCount()) group->transform.GetChild(i).gameObject().SetActive(false);
        co_await WaitForSeconds(kStaggerSeconds);
    }
    if (button) button->SetEnabled(true);
}

}  // namespace hh
