#pragma once

#include <memory>
#include <string_view>

#include "game/core/GameData.h"
#include "platform/core/Component.h"

namespace hh {

// The persistent game state: which level is being played, from the first scene to quit. The first
// instance wins; a scene that places another keeps the existing one and its level.
class GameManager : public Component {
public:
    static constexpr int kLevelCount = 10;
    static inline Ref<GameManager> Instance;

    std::shared_ptr<GameData> GData;
    int SelectedLevel = 1;

    void Awake() override;

    void ChangeScene(std::string_view SceneName);

    // Brings SelectedLevel into 1..levelCount with a warning, so a bad value (a launch flag, a
    // button past the last level) plays the nearest real level instead of indexing past the data.
    void ClampSelectedLevel(int levelCount);
};

}  // namespace hh
