#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class Animator;
class GameObject;
class NavMeshAgent;
class Transform;

// The kid who joins the player: it waits until the player walks into its trigger volume (in any
// level but the first), then follows `target` at speed 1, facing the way the target faces, and
// walks or stands as the player does. The player's run button is hidden wherever a kid is.
class Companion : public Component {
public:
    static inline Ref<Companion> instance;  // the kid created last

    Ref<Transform> target;
    Ref<NavMeshAgent> agent;
    bool check = false;  // joined
    Ref<Animator> KidAnimation;
    bool walking = false;  // "walk" was the trigger fired last
    Ref<GameObject> RunButton;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

// On an object of a cut scene: as the scene starts it plays the game-over sting, hides the level's
// own teacher and takes the pose kept for the level being played (entry n - 1 for level n). With
// no pose for that level it keeps the pose it has, with a warning.
class CutScenePosition : public Component {
public:
    std::vector<Ref<Transform>> CutScenePositions;
    Ref<GameObject> Orignalteacher;

    void Start() override;
};

}  // namespace hh
