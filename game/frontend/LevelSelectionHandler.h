#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace hh {

// The level-selection screen: opens the locks up to the highest unlocked level (never past 10),
// plays the menu music, and starts the chosen level through the loading screen.
class LevelSelectionHandler : public Component {
public:
    std::vector<Ref<GameObject>> LockObjs;   // entry k covers the button of level k + 2
    std::vector<Ref<GameObject>> LevelObjs;  // entry k is level k + 1, with a Button
    int LvlUnlocked = 1;

    LevelSelectionHandler();

    void Start() override;

    void UnlockLevels();
    void LevelButtonPressed(int val);
    void NextButtonClick();
    void BackButtonClick();
};

// Opens level buttons 2 … unlocked: hides the lock over each and makes its button clickable.
// Shared with the weapon screen, which carries the same rule.
void UnlockLevelButtons(int unlocked, const std::vector<Ref<GameObject>>& locks,
                        const std::vector<Ref<GameObject>>& levels);

}  // namespace hh
