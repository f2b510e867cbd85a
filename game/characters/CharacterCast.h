#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace hh {

class GameObject;
class MouseLook;
class PathContainer;
class Transform;

// What the characters of a level scene meet: the player, the interface they hide, the look they
// switch off, and the level's path.
struct CastContext {
    Ref<Transform> player;      // what the zombies' eyes look for: the transform of the player's collider
    Ref<Transform> playerFeet;  // what they chase and reach: the reach is measured on the floor
    Ref<GameObject> hud;          // the control overlay a zombie's kill hides
    Ref<GameObject> pauseButton;  // hidden at the kill too
    Ref<MouseLook> look;          // switched off after the kill
    Ref<GameObject> runButton;    // hidden wherever a kid is
    // Where the player starts each level (entry n - 1 for level n): the cut scene's teacher stands
    // two metres ahead of it, facing the player.
    std::vector<Ref<Transform>> levelSpawns;
};

// Turns a character spot of the house or of a level into its character, on the spot's own object:
// "zombie" and "zombie1" (the two kinds, each with its eye), "teacher" (hittable head and body),
// "kid" (the companion) and "cutscene" (the teacher at the level's pose, shown when the scene
// switches it on). False for a kind it
// does not know, which is left to whoever does.
bool CastCharacter(GameObject& spot, const std::string& kind, const CastContext& context);

// The ghost walks the path of the level being played, round and round, with the path kit's walker.
void WalkLevelPath(GameObject& ghost, std::function<PathContainer*()> levelPath);

}  // namespace hh
