#include "game/ai/AI.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/camera/CameraControl.h"
#include "game/core/UiManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/NpcAttack.h"
#include "platform/kits/fps/NpcDamageReceiver.h"
#include "platform/kits/fps/NpcRegistry.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WaypointGroup.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/Collider.h"

namespace hh {

namespace {

constexpr float kFade = 0.3f;
constexpr float kVoiceMaxDistance = 10.0f;
constexpr float kCommandGuard = 0.5f;
constexpr float kModelYawRate = 180.0f;  // degrees per second

void CollectColliders(Transform& root, std::vector<Ref<Collider>>& out) {
    for (Collider* collider : root.gameObject().GetComponents<Collider>()) out.emplace_back(*collider);
    for (Transform* child : root.Children()) CollectColliders(*child, out);
}

// The CameraControl on the main camera: the one that registered itself, or, before its first frame
// has run, the one in the scene.
CameraControl* PlayerCamera() {
    if (CameraControl* control = CameraControl::instance.Get()) return control;
    return FindObjectOfType<CameraControl>();
}

}  // namespace

AI::AI() {
    // The move trigger and scene events turn an NPC by name as well.
    ExposeMethod("CommandNPC", [this] { CommandNPC(); });
    ExposeMethod("SpawnNPC", [this] { SpawnNPC(); });
}

TaskHandle AI::Begin(const char* name, Task task) {
    std::erase_if(tasks_, [](const auto& entry) { return !entry.second.IsRunning(); });
    TaskHandle handle = StartTask(name, std::move(task));
    tasks_.emplace_back(name, handle);
    return handle;
}

// Every task this component runs was started through Begin, so its own list names them all: a stop
// by name goes through that list rather than through every task of the scene.
void AI::End(std::string_view name) {
    for (auto& [taskName, handle] : tasks_)
        if (taskName == name && handle.IsRunning()) StopTask(handle);
}

bool AI::IsRunning(std::string_view name) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [name](const auto& entry) { return entry.first == name && entry.second.IsRunning(); });
}

// ---- set-up -------------------------------------------------------------------------------------

void AI::OnEnable() {
    myTransform = transform();
    upVec = {0.0f, 1.0f, 0.0f};
    startPosition = transform().Position();
    attackedTime = -16.0f;
    timeout = 0.0f;

    if (jokeFx) jokePlaying = -2.0f * jokeFx->Length();
    collisionState = false;

    footstepsFx = AddVoiceSource(footstepsFx, footStepVol);
    vocalFx = AddVoiceSource(vocalFx, vocalVol);
    searchMask = kSearchMask;

    if (!objectWithAnims) objectWithAnims = transform();
    SetUpAnimation();

    TakePlayerReferences();

    attackComponent = GetComponent<NpcAttack>();
    // Once a result screen shows the level is over: the NPC's attacks start and strike nothing.
    if (NpcAttack* attack = attackComponent.Get()) attack->holdFire = [] { return UiManager::LevelOver(); };
    damageComponent = GetComponent<NpcDamageReceiver>();
    agent = GetComponent<NavMeshAgent>();
    if (agent) {
        agent->speed = runSpeed;
        agent->acceleration = 60.0f;
    }

    colliders.clear();
    CollectColliders(transform(), colliders);
    attackRangeAmt = attackRange;

    if (useStateMachine) {
        SetBool("Idle", true);
        SetBool("Walk", false);
        SetBool("Run", false);
    } else {
        CrossFade("idle", kFade);
    }

    // The spawn step: a spawner that placed this NPC starts it itself.
    if (!spawned) {
        StopAllTasks();
        SpawnNPC();
    }
}

// Audio sources made at an earlier enabling are kept and set up again, so switching an NPC off and
// on does not pile sources up on its object.
Ref<AudioSource> AI::AddVoiceSource(const Ref<AudioSource>& earlier, float volume) {
    AudioSource* source = earlier.Get();
    if (!source) source = &gameObject().AddComponent<AudioSource>();
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    source->SetPitch(1.0f);
    source->SetDopplerLevel(0.0f);
    source->SetBypassEffects(true);
    source->SetBypassListenerEffects(true);
    source->SetBypassReverbZones(true);
    source->SetMaxDistance(kVoiceMaxDistance);
    source->SetRolloffMode(AudioRolloffMode::Linear);
    source->SetPlayOnAwake(false);
    return Ref<AudioSource>(*source);
}

void AI::SetUpAnimation() {
    if (useStateMachine) {
        stateMachineComponent = objectWithAnims->gameObject().GetComponent<Animator>();
        return;
    }
    clipPlayerComponent = objectWithAnims->gameObject().GetComponent<ClipPlayer>();
    ClipPlayer* clips = clipPlayerComponent.Get();
    if (!clips) return;
    clips->SetWrapMode(WrapMode::Loop);
    const auto setUp = [clips](const char* name, int layer, float speed, bool once) {
        ClipState* state = clips->State(name);
        if (!state) return;
        if (layer != 0) state->layer = layer;
        if (once) state->wrapMode = WrapMode::Once;
        if (speed >= 0.0f) state->speed = speed;
    };
    setUp("shoot", 0, shootAnimSpeed, true);
    setUp("idle", -1, -1.0f, false);
    setUp("walk", -1, walkAnimSpeed, false);
    setUp("run", -1, runAnimSpeed, false);
    clips->Stop();
}

void AI::TakePlayerReferences() {
    CameraControl* camera = PlayerCamera();
    if (!camera || !camera->playerObj) {
        Debug::LogWarning(DisplayName() + ": no player camera with a player; the NPC does not know the player");
        return;
    }
    playerObj = camera->playerObj;
    playerTransform = playerObj->transform;
    GameObject* weapons = camera->weaponObj.Get();
    if (!weapons) {
        if (const PlayerController* controller = playerObj->GetComponent<PlayerController>())
            weapons = controller->weaponObj.Get();
    }
    weaponsComponent = weapons ? Ref<PlayerWeapons>(weapons->GetComponentInChildren<PlayerWeapons>(true))
                               : Ref<PlayerWeapons>();
    movementComponent = playerObj->GetComponent<PlayerMovement>();
    // The crowd takes most care round the player the NPCs are after.
    if (NavMeshSystem* nav = gameObject().engine().GetSystem<NavMeshSystem>()) nav->SetFocus(playerTransform);
}

// ---- registration and the spawn roll --------------------------------------------------------------

void AI::Start() {
    NPCMgrObj = GameObject::Find(NpcRegistry::kObjectName);
    registryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<NpcRegistry>() : nullptr;
    // The roll comes before the registration: an NPC rolled out of the level stops at once and is
    // never listed, so nothing reads it in the frame it is still there.
    if (Random::Value() > randomSpawnChance) {
        StopAllTasks();
        SetEnabled(false);
        Destroy(gameObject());
        return;
    }
    if (registryComponent) registryComponent->Register(*this);
}

// ---- movement -------------------------------------------------------------------------------------

void AI::TravelToPoint(const glm::vec3& position) {
    if (!attackFinished || !agent) return;
    agent->SetDestination(position);
    agent->isStopped = false;
    agent->speed = speedAmt;
    SetSpeed(speedAmt);
}

void AI::SetSpeed(float speed) {
    const bool hasPath = agent && agent->HasPath();
    if (speed > walkSpeed && hasPath) {
        if (useStateMachine) {
            SetBool("Attacking", false);
            SetBool("Run", true);
            SetBool("Walk", false);
            SetBool("Idle", false);
        } else {
            CrossFade("run");
        }
        stepInterval = runStepTime;
    } else if (speed > 0.0f && hasPath) {
        if (useStateMachine) {
            SetBool("Attacking", false);
            SetBool("Walk", true);
            SetBool("Idle", false);
            SetBool("Run", false);
        } else {
            CrossFade("walk");
        }
        stepInterval = walkStepTime;
    } else {
        if (useStateMachine) {
            if (attackFinished && attackTime < Time::GameTime()) {
                SetBool("Idle", true);
                SetBool("Attacking", false);
            } else {
                SetBool("Idle", false);
            }
            SetBool("Walk", false);
            SetBool("Run", false);
        } else {
            CrossFade("idle");
        }
        stepInterval = -1.0f;
    }
}

Transform* AI::PickNextWaypoint(int curWaypointNumber) {
    WaypointGroup* group = waypointGroup.Get();
    if (!group) return nullptr;
    const int n = static_cast<int>(group->WayPoints().size());
    if (countBackwards) {
        if (curWaypointNumber != 0) return group->WayPoint(curWaypointNumber - 1);
        countBackwards = false;
        return group->WayPoint(1);
    }
    if (curWaypointNumber < n - 1) return group->WayPoint(curWaypointNumber + 1);
    countBackwards = true;
    return group->WayPoint(curWaypointNumber - 1);
}

void AI::StopAgent() {
    if (agent) agent->isStopped = true;
}

void AI::CrossFade(const char* clip, float fade) {
    if (ClipPlayer* clips = clipPlayerComponent.Get(); clips && clips->State(clip)) clips->CrossFade(clip, fade);
}

void AI::CrossFade(const char* clip) {
    if (ClipPlayer* clips = clipPlayerComponent.Get(); clips && clips->State(clip)) clips->CrossFade(clip);
}

void AI::SetBool(const char* parameter, bool value) {
    if (Animator* machine = stateMachineComponent.Get()) machine->SetBool(parameter, value);
}

// ---- orders ---------------------------------------------------------------------------------------

void AI::CommandNPC() {
    const float now = Time::GameTime();
    if (factionNum == kPlayerFaction && followOnUse && now > commandedTime + kCommandGuard) {
        cancelRotate = false;
        orderedMove = false;
        commandedTime = now;
        if (attackFinished && !turning && playerTransform)
            StartTurn(playerTransform->Position(), 10.0f, 2.0f, false);
        if (followPlayer) {
            if ((stayFx1 || stayFx2) && !JokePlaying()) Say(Random::Value() > 0.5f ? stayFx1 : stayFx2);
            startPosition = transform().Position();
            followPlayer = false;
        } else {
            if ((followFx1 || followFx2) && !JokePlaying()) Say(Random::Value() > 0.5f ? followFx1 : followFx2);
            followPlayer = true;
        }
    }

    if (!jokeFx || factionNum != kPlayerFaction || !followOnUse) return;
    if (jokeCount == 0) talkedTime = now;
    if (now < talkedTime + kCommandGuard) {
        talkedTime = now;
        ++jokeCount;
        if (jokeCount <= jokeActivate) return;
        Say(jokeFx2 && Random::Value() <= 0.5f ? jokeFx2 : jokeFx);
        jokePlaying = now;
        jokeCount = 0;
    } else {
        jokeCount = 0;
    }
}

void AI::CommandOnUse(GameObject& character) {
    AI* ai = character.GetComponent<AI>();
    if (ai && ai->IsActiveAndEnabled() && ai->factionNum == kPlayerFaction && ai->followOnUse) ai->CommandNPC();
}

bool AI::JokePlaying() const { return jokeFx && jokePlaying + jokeFx->Length() >= Time::GameTime(); }

// With only one of a pair of lines set, the empty one is picked half of the time and says nothing.
void AI::Say(const AudioClipPtr& clip) {
    AudioSource* voice = vocalFx.Get();
    if (!clip || !voice) return;
    voice->SetPitch(Random::Range(0.94f, 1.0f));
    voice->SetSpatialBlend(1.0f);
    voice->SetClip(clip);
    voice->Play();
}

void AI::GoToPosition(const glm::vec3& position, bool runToPos) {
    cancelRotate = true;
    orderedMove = runToPos;
    startPosition = position;
}

void AI::ChangeFaction(int factionChange) {
    factionNum = factionChange;
    target = nullptr;
}

void AI::RotateTowardsPoint(const glm::vec3& position, float rotationSpeed, float turnTimer) {
    StartTurn(position, rotationSpeed, turnTimer, false);
}

void AI::OnKilled() {
    StopAgent();
    if (AudioSource* voice = vocalFx.Get()) voice->Stop();
    if (AudioSource* steps = footstepsFx.Get()) steps->Stop();
    stepInterval = -1.0f;
}

// ---- the timed turn -------------------------------------------------------------------------------

void AI::StartTurn(const glm::vec3& position, float rotationSpeed, float turnTimer, bool attacking) {
    End("RotateTowards");
    Begin("RotateTowards", RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

Task AI::RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float turnTime = Time::GameTime();
    SetSpeed(0.0f);
    StopAgent();
    while (Time::GameTime() < turnTime + turnTimer && !cancelRotate) {
        turning = true;
        glm::vec3 look;
        if (pursueTarget && movementComponent && movementComponent->leanObj) {
            position = movementComponent->leanObj->Position();
            look = lastVisibleTargetPosition;
        } else {
            const bool liveTarget = target && attacking && (TargetIsPlayer() || (TargetAIComponent && TargetAIComponent->Enabled()));
            look = liveTarget ? target->Position() + target->Up() * targetEyeHeight : position;
            lastVisibleTargetPosition = look;
        }
        Transform& self = transform();
        const glm::vec3 v = look - self.Position();
        // Only a point straight above or below gives no heading to turn to; a point straight down a
        // world axis (one of x and z zero) is a heading like any other.
        if (v.x == 0.0f && v.z == 0.0f) break;
        // The spherical step between two turns about the vertical is the same turn by that share of
        // the shorter angle between them; only the yaw is kept.
        const glm::vec3 forward = self.Forward();
        const float yaw = std::atan2(forward.x, forward.z);
        const float wanted = std::atan2(v.x, v.z);
        const float factor = std::clamp(rotationSpeed * Time::DeltaTime(), 0.0f, 1.0f);
        const float turn = std::remainder(wanted - yaw, 2.0f * glm::pi<float>());
        self.SetRotation(glm::angleAxis(yaw + factor * turn, glm::vec3(0.0f, 1.0f, 0.0f)));
        co_await NextFrame();
    }
    cancelRotate = false;
    turning = false;
}

// ---- presentation ---------------------------------------------------------------------------------

Task AI::PlayFootSteps() {
    for (;;) {
        AudioSource* steps = footstepsFx.Get();
        if (!footSteps.empty() && stepInterval > 0.0f && steps) {
            steps->SetPitch(1.0f);
            steps->SetVolume(footStepVol);
            steps->SetClip(footSteps[static_cast<std::size_t>(Random::Range(0, static_cast<int>(footSteps.size())))]);
            steps->Play();
        }
        if (stepInterval > 0.0f)
            co_await WaitForSeconds(stepInterval);
        else
            co_await NextFrame();
    }
}

// The model's rotation is written only when the yaw changed: with the two offsets equal (as on
// most NPCs) a crowd does not rewrite a thousand transforms a frame to the same value.
Task AI::UpdateModelYaw() {
    bool written = false;
    float writtenYaw = 0.0f;
    for (;;) {
        const float goal = stepInterval > 0.0f ? movingYaw : idleYaw;
        const float step = kModelYawRate * Time::DeltaTime();
        yawAmt = goal > yawAmt ? std::min(goal, yawAmt + step) : std::max(goal, yawAmt - step);
        Transform* model = objectWithAnims.Get();
        if (model && (!written || yawAmt != writtenYaw)) {
            model->SetLocalEulerAngles({0.0f, yawAmt, 0.0f});
            written = true;
            writtenYaw = yawAmt;
        }
        co_await NextFrame();
    }
}

}  // namespace hh
