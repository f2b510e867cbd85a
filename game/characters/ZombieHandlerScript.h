#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class Animator;
class FOVDetection;
class FOVDetection1;
class GameObject;
class Image;
class MouseLook;
class NavMeshAgent;
class Transform;

// A zombie that shambles about until its detector (`Detector`, its paired eye class) sees the
// player, then runs at the player on the navmesh and kills within the agent's stopping distance:
// the HUD and pause button go, the camera is held on LookAtPointForGameOver, and "ApplyDead" marks
// the player dead a second later, which fails the level two seconds after that through the player
// movement's dead flag. A repeating "GhostCrwal" roll drops a walking zombie to a crawl now and then.
// Once a result screen shows the level is over: the reach check kills no more, and a dead mark
// still to come marks nothing.
//
// A zombie watches through the eye on its own object, and only without one through the class's
// last eye: so each of a house full of zombies sees for itself, and a lone zombie pairs with its
// class's eye as the instance slots pair them.
//
// The two zombie classes differ only in the points `Self` gives: whether the run drops the arms
// layer (1), the run speed, whether "GhostCrwal" is scheduled by itself and whether it plays
// `passby`. Each class has its own instance slot, which its detector reads for `over`.
template <class Self, class Detector>
class ZombieChaser : public Component {
public:
    static inline Ref<Self> instance;  // the zombie of this class created last

    Ref<Transform> target;  // the player
    Ref<NavMeshAgent> agent;
    bool running = false;
    bool walking = true;
    Ref<GameObject> UI;
    Ref<GameObject> Pausebutton;
    Ref<Image> BloodSplashes;         // for the scene; no step reads it
    Ref<Transform> TargetForLookAt;   // for the scene; no step reads it
    Ref<Transform> LookAtPointForGameOver;
    Ref<MouseLook> sml;
    bool over = false;
    Ref<Animator> Anim;

    ZombieChaser();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Bound in the scene where a level ends by a zombie: the failure and the completion at once.
    void GameOver();
    void LevelComleted();
    void GhostCrwal();
    void RandomCrawl();
    void BackToWalk();
    void ApplyDead();

private:
    void StartRunning();
    void BackToWalking();
    void ReachCheck();
    void Kill();
    void HoldCameraOnGameOver();
    void SetAudioEnabled(bool enabled);
    void SetArmsLayer(float weight);
    void Trigger(const char* name);

    Detector* Eye() const;

    bool playsoundCheck = false;  // carried for the scene's sake; no step reads it
    Ref<Detector> ownEye_;        // the eye on this zombie's own object, found before the first frame
};

class ZombieHandlerScript final : public ZombieChaser<ZombieHandlerScript, FOVDetection> {
public:
    static constexpr bool kRunDropsArms = true;
    static constexpr float kRunSpeed = 3.0f;
    static constexpr bool kCrawlsByItself = true;
    static constexpr bool kPassbySound = true;
};

// The second kind: a shot from the player's weapon drops it and completes its level
// (ZombieShotCompletion).
class ZombieHandlerScript1 final : public ZombieChaser<ZombieHandlerScript1, FOVDetection1> {
public:
    static constexpr bool kRunDropsArms = false;
    static constexpr float kRunSpeed = 3.5f;
    static constexpr bool kCrawlsByItself = false;
    static constexpr bool kPassbySound = false;
};

extern template class ZombieChaser<ZombieHandlerScript, FOVDetection>;
extern template class ZombieChaser<ZombieHandlerScript1, FOVDetection1>;

// A number as the game's log lines write them: shortest form, "Infinity" for no distance known.
std::string LogNumber(float value);

}  // namespace hh
