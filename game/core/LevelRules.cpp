#include "game/core/LevelRules.h"

#include <array>

#include "game/core/GameManager.h"
#include "game/core/LevelQueries.h"

namespace hh {
namespace {

// Level 1: the first objective arms the open button, which wins after 3 s; the main door is shut.
// Levels 2 and 4: win when the last objective is picked up; on 4 the finish point wins as well.
// Level 3: the last objective is the magic key. Level 5: the fire button, and silent pickups.
// Levels 3 and 5 hand the player a weapon of their own (slots 14 and 3); the others slot 0.
// Levels 6 to 10: the last objective arms the open button.
constexpr LevelRules kFirst{.armOnFirstObjective = true, .opensWithButton = true, .openButtonDelay = 3.0f};
constexpr LevelRules kCollect{.onAllCollected = AllCollected::Complete, .mainDoorOpenAtStart = true};
constexpr LevelRules kMagicKey{.onAllCollected = AllCollected::Complete,
                               .completionLog = "magic key",
                               .mainDoorOpenAtStart = true,
                               .startingWeapon = 14};
constexpr LevelRules kFinishPoint{
    .onAllCollected = AllCollected::Complete, .finishPointCompletes = true, .mainDoorOpenAtStart = true};
constexpr LevelRules kArmed{.onAllCollected = AllCollected::Complete,
                            .showsFireButton = true,
                            .grabSound = false,
                            .mainDoorOpenAtStart = true,
                            .startingWeapon = 3};
constexpr LevelRules kWayOut{
    .onAllCollected = AllCollected::ArmOpenButton, .opensWithButton = true, .mainDoorOpenAtStart = true};

constexpr std::array<LevelRules, GameManager::kLevelCount> kLevels{
    kFirst, kCollect, kMagicKey, kFinishPoint, kArmed, kWayOut, kWayOut, kWayOut, kWayOut, kWayOut,
};

constexpr LevelRules kNoLevel{};

}  // namespace

const LevelRules& RulesFor(int level) {
    if (level < 1) return kNoLevel;
    if (level > static_cast<int>(kLevels.size())) return kLevels.back();
    return kLevels[static_cast<std::size_t>(level - 1)];
}

const LevelRules& CurrentLevelRules() { return RulesFor(CurrentLevelNumber()); }

}  // namespace hh
