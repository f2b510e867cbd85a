#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/house/DoorStateChecker.h"
#include "platform/kits/house/DoorType.h"

namespace hh {

class Collider;

// How a door starts the level: locked or not, and the key object that unlocks it.
struct DoorLock {
    bool locked = false;
    Ref<GameObject> key;
};

// The house's registry, one per scene: the door list that keys and door triggers share, the
// player test, the door-unlocked test and the sounds the doors play.
//
// The door list is filled in the creation step, one record per door type from doorLocks, so that
// every other component of the scene finds it complete from its own first step on.
class HouseRegistry : public Component {
public:
    static constexpr const char* kPlayerTag = "Player";

    // Indexed by DoorType.
    std::array<DoorLock, kDoorTypeCount> doorLocks{};
    std::vector<AudioClipPtr> doorOpenClips;
    AudioClipPtr garageDoorSound;

    std::vector<DoorStateChecker> doorList;

    void Awake() override;

    // The registry of the loaded scenes, or nullptr.
    static HouseRegistry* Find();

    // Whether the collider belongs to the player: its object carries the tag "Player".
    static bool IsPlayer(const Collider& collider);

    // Whether the door whose leaf object has that name is unlocked. A name that is not one of the
    // nine doors, or a door the list has no record of, is logged as an error and reads as locked,
    // so that such a door never opens.
    bool IsDoorUnlocked(std::string_view doorObjectName) const;
    bool IsDoorUnlocked(const GameObject& doorObject) const;

    // The list's record of that door, or nullptr.
    DoorStateChecker* Record(DoorType type);
    const DoorStateChecker* Record(DoorType type) const;
};

}  // namespace hh
