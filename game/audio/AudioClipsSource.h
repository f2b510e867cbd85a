#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hh {

// Every named sound of the game, assigned by the scene; callers take a clip by field name and
// hand it to the sound manager. The first registry of a scene takes the slot.
class AudioClipsSource : public Component {
public:
    static inline Ref<AudioClipsSource> Instance;

    AudioClipPtr MainMenuClip;
    AudioClipPtr LevelSelectionClip;
    AudioClipPtr GamePlayClip;
    AudioClipPtr PlayButtonClick;
    AudioClipPtr CloseButtonClip;
    AudioClipPtr GenericButtonClip;
    AudioClipPtr LevelFailedClip;
    AudioClipPtr LevelSuccessClip;
    AudioClipPtr AchievementUnlockedClip;
    AudioClipPtr JumpScars;
    AudioClipPtr typewritterEfect;
    AudioClipPtr grab;
    AudioClipPtr gameOver;
    AudioClipPtr openDoor;
    AudioClipPtr win;
    AudioClipPtr Thunder;
    AudioClipPtr Thunder2;
    AudioClipPtr Sunspense;
    AudioClipPtr passby;

    void Awake() override;

    // Fills every clip field from the generated assets, as the scene editor's assignments would.
    void AssignAllClips();
};

}  // namespace hh
