#pragma once

#include <vector>

#include "game/core/LevelSetting.h"
#include "platform/core/Component.h"

namespace hh {

// The level director of the one level scene: picks the selected level's setting and switches on
// what that level needs.
class GamePlayManager : public Component {
public:
    static inline Ref<GamePlayManager> instance;

    std::vector<LevelSetting> MyLevelSetting;
    Ref<GameObject> Alliey;
    Ref<GameObject> Player;
    Ref<GameObject> Arrow;
    Ref<GameObject> butcher;
    Ref<GameObject> icecreamManGhost;
    int lvlnumber = 0;

    GamePlayManager();

    void Awake() override;

    // The current level's setting, or nullptr when the level data has none for it.
    const LevelSetting* CurrentSetting() const;

    void StartLevelSettings();
    void SwitchGhostToNormal();
};

}  // namespace hh
