#pragma once

namespace hh {

// What a level does when its objectives are all picked up.
enum class AllCollected {
    Nothing,         // the open button was armed by the first one already
    Complete,        // the level is won on the spot
    ArmOpenButton,   // the way out opens: the open button shows in the open-able volume
};

// The rules of the level flow that differ from level to level, one row per level, so a level's
// rules are found in one place. The components of the level flow ask `RulesFor` instead of
// branching on the level number.
struct LevelRules {
    bool armOnFirstObjective = false;             // the first objective picked up arms the open button
    AllCollected onAllCollected = AllCollected::Nothing;
    const char* completionLog = "LEVEL UP";       // the log line of a completion on the spot
    bool finishPointCompletes = false;            // entering a "Finish" volume wins the level
    bool opensWithButton = false;                 // the open button, once armed, wins the level
    float openButtonDelay = 2.0f;                 // seconds from the open button to the result screen
    bool showsFireButton = false;                 // the fire button is on screen from the start
    bool grabSound = true;                        // picking up an objective plays "grab"
    bool mainDoorOpenAtStart = false;             // the main door stands open when the level starts
    int startingWeapon = 0;                       // the weapon slot in hand as the level starts
};

// The rules of level `level` (1 … GameManager::kLevelCount). Past the last level the last level's
// rules hold; below the first, none of the special rules do.
const LevelRules& RulesFor(int level);

// The rules of the level being played.
const LevelRules& CurrentLevelRules();

}  // namespace hh
