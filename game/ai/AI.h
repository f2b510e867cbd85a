#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/kits/fps/NpcBrain.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/LineSegment.h"

namespace hh {

class Animator;
class AudioSource;
class ClipPlayer;
class Collider;
class GameObject;
class NavMeshAgent;
class PlayerWeapons;
class WeaponBehavior;

// The brain of a navmesh NPC: it stands watch or patrols a waypoint route, notices the player or
// a hostile NPC by sight and hearing, chases, turns and attacks; a friendly NPC follows the
// player or stays on the player's use action. It sits on the NPC's object beside its
// NavMeshAgent, NpcAttack and NpcDamageReceiver; the scene's NpcRegistry ("NPC Manager") picks its
// targets.
//
// Its behaviour is a set of tasks, each known by name: one idle task ("StandWatch" or "Patrol")
// or, for a hunting NPC, the attack task alone ("AttackTarget"), each deciding every 0.3 s; the
// attack task runs while the idle one waits for it; "Shoot" does one shot cycle, "RotateTowards"
// a timed turn, "PlayFootSteps" and "UpdateModelYaw" the presentation.
//
// The code is split by concern: AI.cpp (set-up, movement, orders, turns, presentation),
// AIPerception.cpp (sight and hearing, debug shapes), AIStates.cpp (spawning, stand watch,
// patrol), AICombat.cpp (the attack and the shot).
class AI : public NpcBrain {
public:
    // The layers sight looks through: 0, 10, 11, 13 and 20.
    static constexpr int kSearchMask = 1059841;
    static constexpr float kPassPeriod = 0.3f;

    // References, taken in the set-up.
    Ref<GameObject> playerObj;
    Ref<GameObject> NPCMgrObj;
    Ref<PlayerWeapons> weaponsComponent;
    Ref<NavMeshAgent> agent;
    std::vector<Ref<Collider>> colliders;
    Ref<Transform> myTransform;

    // Animation: a state machine ("Idle", "Walk", "Run", "Attacking") or a clip player ("idle",
    // "walk", "run", "shoot") on objectWithAnims (the NPC's own transform when left empty).
    bool useStateMachine = false;
    Ref<Transform> objectWithAnims;
    Ref<ClipPlayer> clipPlayerComponent;
    Ref<Animator> stateMachineComponent;
    float walkAnimSpeed = 1.0f;
    float runAnimSpeed = 1.0f;
    float shootAnimSpeed = 1.0f;
    float idleYaw = 0.0f;
    float movingYaw = 0.0f;

    // Movement, spawning, patrol and orders (walkOnPatrol, waypointGroup, huntPlayer, followPlayer
    // and leadPlayer are the kit's fields).
    float randomSpawnChance = 1.0f;
    float runSpeed = 6.0f;
    float walkSpeed = 1.0f;
    bool patrolOnce = false;
    int firstWaypoint = 1;  // 1-based
    bool standWatch = false;
    float pickNextDestDist = 2.5f;
    bool followOnUse = false;
    bool orderedMove = false;
    bool cancelRotate = false;

    // Voice and footsteps (vocalFx and the move-to lines are the kit's).
    float vocalVol = 0.7f;
    AudioClipPtr stayFx1, stayFx2;
    AudioClipPtr followFx1, followFx2;
    AudioClipPtr jokeFx, jokeFx2;
    int jokeActivate = 33;
    std::vector<AudioClipPtr> tauntSnds;
    bool cancelAttackTaunt = false;
    float tauntDelay = 2.0f;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<AudioClipPtr> alertSnds;
    float alertVol = 0.7f;
    std::vector<AudioClipPtr> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1.0f;
    float runStepTime = 1.0f;

    // Perception and combat (eyeHeight, sneakRangeMod, heardPlayer, target, TargetAIComponent,
    // targetEyeHeight and lastVisibleTargetPosition are the kit's).
    float shootRange = 15.0f;
    float attackRange = 30.0f;
    float listenRange = 30.0f;
    float shotDuration = 0.0f;
    float attackRangeAmt = 30.0f;
    float delayShootTime = 0.35f;
    float randShotDelay = 0.75f;
    bool drawDebugShapes = false;
    bool targetVisible = false;
    RaycastHit attackHit;
    bool playerIsBehind = false;
    float timeout = 0.0f;
    bool heardTarget = false;
    int searchMask = kSearchMask;
    float attackTime = -16.0f;

    AI();

    void OnEnable() override;
    void Start() override;

    // The contract with the kit.
    void SpawnNPC() override;
    void GoToPosition(const glm::vec3& position, bool runToPos) override;
    void RotateTowardsPoint(const glm::vec3& position, float rotationSpeed, float turnTimer) override;
    void OnKilled() override;

    // The player's use action on a friendly NPC: follow, or stay.
    void CommandNPC();
    // The player's use action on a character: an enabled faction-1 NPC that follows on use takes it
    // as its order; anything else ignores it.
    static void CommandOnUse(GameObject& character);
    void ChangeFaction(int factionChange);
    // The timed turn, started under the name "RotateTowards".
    Task RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking);

    // Sight and hearing, once per decision pass.
    void CanSeeTarget();
    void SearchTarget();
    // Appends the debug shapes (spheres as three rings) in world space.
    void DebugShapes(std::vector<LineSegment>& lines) const;

    // What tests and tools read.
    bool AttackFinished() const { return attackFinished; }
    bool Turning() const { return turning; }
    bool PursueTarget() const { return pursueTarget; }
    bool SightBlocked() const { return sightBlocked; }
    float SpeedAmt() const { return speedAmt; }
    float StepInterval() const { return stepInterval; }
    float SpawnTime() const { return spawnTime; }
    float YawAmt() const { return yawAmt; }
    int JokeCount() const { return jokeCount; }
    const glm::vec3& StartPosition() const { return startPosition; }
    Transform* CurWayPoint() const { return curWayPoint.Get(); }
    AudioSource* FootstepsFx() const { return footstepsFx.Get(); }
    const std::vector<RaycastHit>& Hits() const { return hits; }
    // Whether a task of that name ("StandWatch", "Patrol", "AttackTarget", "Shoot", ...) runs.
    bool IsRunning(std::string_view name) const;
    // Counted over every NPC since the program started, for benchmarks: the decision passes made
    // (of the idle and attack tasks) and the sight casts cast.
    static std::uint64_t DecisionPasses() { return decisionPasses_; }
    static std::uint64_t SightCasts() { return sightCasts_; }

private:
    // Starts a task under its name and keeps its handle, so the state can be asked for by name.
    TaskHandle Begin(const char* name, Task task);
    // Stops this component's running tasks of that name.
    void End(std::string_view name);
    // The wait that ends a pass of a behaviour task (see firstPassWait).
    float NextPassWait();

    // Set-up.
    void TakePlayerReferences();
    void SetUpAnimation();
    Ref<AudioSource> AddVoiceSource(const Ref<AudioSource>& earlier, float volume);

    // Movement and animation.
    void TravelToPoint(const glm::vec3& position);
    void SetSpeed(float speed);
    Transform* PickNextWaypoint(int curWaypointNumber);
    void StopAgent();
    void CrossFade(const char* clip, float fade);
    void CrossFade(const char* clip);
    void SetBool(const char* parameter, bool value);
    void StartTurn(const glm::vec3& position, float rotationSpeed, float turnTimer, bool attacking);
    void Say(const AudioClipPtr& clip);
    bool JokePlaying() const;
    Task PlayFootSteps();
    Task UpdateModelYaw();
    Task DrawDebugShapes();

    // Perception.
    bool TargetIsLeanPoint() const;
    bool HearsPlayerShot(float distanceToPlayer) const;
    bool IsHostileHit(const RaycastHit& hit) const;

    // Beyond the crowd's far band round the player (NavMeshSystem::CrowdDetail) nobody sees the NPC
    // move: its animation rests there, still taking its parameters, and takes up again from its
    // default state as the NPC comes back within the band. Checked at each decision pass.
    void RestAnimationWhenFar();

    // Spawning and the idle behaviours.
    Task StandWatch();
    Task Patrol();
    void RangeStep();
    void CollisionStep();
    bool LookStepStartsAttack();
    void RegistryStep();
    void StopStep();
    void FollowStep();

    // Combat.
    Task AttackTarget();
    Task Shoot();
    void Voice(const std::vector<AudioClipPtr>& clips, float volume);

    Ref<WeaponBehavior> currentWeaponComponent;
    bool collisionState = false;
    glm::vec3 upVec{0.0f, 1.0f, 0.0f};
    float yawAmt = 0.0f;
    float speedAmt = 1.0f;
    float lastRunTime = 0.0f;
    Ref<Transform> curWayPoint;
    bool countBackwards = false;
    glm::vec3 startPosition{0.0f};
    float spawnTime = -16.0f;
    float commandedTime = 0.0f;
    float talkedTime = 0.0f;
    bool turning = false;
    float jokePlaying = 0.0f;
    int jokeCount = 0;
    float lastTauntTime = 0.0f;
    bool alertTaunt = false;
    Ref<AudioSource> footstepsFx;
    float stepInterval = 0.0f;
    float shootAngle = 3.0f;
    glm::vec3 targetPos{0.0f};
    float targetDistance = 0.0f;
    glm::vec3 targetDirection{0.0f};
    std::vector<RaycastHit> hits;
    bool sightBlocked = false;
    bool pursueTarget = false;
    bool attackFinished = true;
    // The first wait of a behaviour task: one pass period, stretched for NPCs spawned in the same
    // frame as others so that their decision passes fall on different frames.
    float firstPassWait = kPassPeriod;
    bool animationRested_ = false;
    std::vector<std::pair<std::string, TaskHandle>> tasks_;
    static inline std::uint64_t decisionPasses_ = 0;
    static inline std::uint64_t sightCasts_ = 0;
};

}  // namespace hh
