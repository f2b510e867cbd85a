#pragma once

#include <memory>
#include <string>

#include "game/core/GameData.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace hh {

// The front door: the player's name, the pulsing play button, the menu music, the music and
// effects switches, the menu's panels, the outbound links and the way into the shop. The first
// menu of a scene takes the slot.
class MainMenuHandler : public Component {
public:
    static inline Ref<MainMenuHandler> Instance;

    std::string RateUsAndriod;
    std::string MoreAppAndriod;
    Ref<Button> LeaderboardButton;
    Ref<GameObject> SettingButton;      // its children are what the settings drawer reveals
    Ref<GameObject> Socialmediabutton;  // its children are the social links
    Ref<GameObject> Logo;
    Ref<GameObject> PlayButton;
    Ref<Text> NameText;
    Ref<GameObject> InfoPannel;  // carries the InfoPannelHandler; its first child is the body
    Ref<GameObject> TutorialPannel;
    Ref<GameObject> ChangeNamePannel;
    Ref<GameObject> StorePannel;
    Ref<GameObject> LeaderBoardPannel;  // the leaderboard button shows its parent
    Ref<GameObject> LevelSelection;
    Ref<GameObject> SettingPanel;  // carries the SettingPannelHandler; its first child is the body
    Ref<GameObject> ExitDialog;
    std::shared_ptr<GameData> Gdata;
    Ref<Button> EffectsButton;
    Ref<Button> MusicButton;
    SpritePtr EffectButtonEnable;
    SpritePtr EffectButtonDisable;
    SpritePtr MusicButtonEnable;
    SpritePtr MusicButtonDisable;

    // Kept for the scenes that set them; nothing reads them.
    std::string RateUsiOS;
    std::string MoreAppiOS;
    Ref<GameObject> moreButton;
    Ref<GameObject> rateButton;
    Ref<GameObject> privacyButton;
    AudioClipPtr click;
    Ref<Text> coinText;
    bool _onetimeClickSettingButton = true;
    bool _onetimeClickSocialMedia = true;

    // The three outbound links the Fb, Twitter and Privacy buttons open.
    std::string FacebookPageLink;
    std::string TwitterProfileLink;
    std::string PrivacyPolicyLink;

    MainMenuHandler();

    void Awake() override;
    void Start() override;

    void PlayButtonClick();
    void SettingsButtonClick();
    // The gear: folds the settings drawer away when it is out, and out again when it is folded.
    void ToggleSettingDrawer();
    void Cross();
    void ShareButtonClick();
    void InfoButtonClick();
    void SettingBtn();
    void OnGameSettingPannelShow();
    void TutorialButtonClick();
    void ChangeNameButtonClick();
    void UpdatePlayerName(const std::string& playerName);
    void StoreButtonClick();
    void LeaderBoardButtonClick();
    void OnLeaderboardReadyToShow();
    void Shop();
    void ExitButtonClick();
    void Yes();
    void No();
    void MoreGamesButtonClick();
    void RateUsButtonClick();
    void Fb();
    void Twitter();
    void Privacy();
    void MusicEnable();
    void EffectsEnable();
    void SoundOnOffButtonClick() {}
    void MusicOnOffButtonClick() {}
    void YouTube() {}

private:
    bool musicStatus = true;
    bool effectStatus = true;

    // The staggered reveals and hides of the two button groups, started by name.
    Task CountDown();
    Task CountDownSettingButtonON();
    Task CountDownSocialMediaOff();
    Task CountDownSettingButtonOFF();
    Task Reveal(Ref<GameObject> group);
    Task HideChildren(Ref<GameObject> group, bool firstWait);
};

}  // namespace hh
