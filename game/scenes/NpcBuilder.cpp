#include "game/scenes/NpcBuilder.h"

#include "game/ai/AI.h"
#include "game/audio/SoundManager.h"
#include "game/characters/BodyBuilder.h"
#include "game/characters/BodyCatalog.h"
#include "game/characters/BodyDescription.h"
#include "game/characters/CharacterAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kits/fps/NpcAttack.h"
#include "platform/kits/fps/NpcDamageReceiver.h"
#include "platform/kits/fps/NpcRegistry.h"
#include "platform/kits/fps/WaypointGroup.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"

namespace hh {
namespace {

constexpr float kAgentRadius = 0.4f;
constexpr float kAgentHeight = 1.8f;
constexpr float kMuzzleHeight = 1.4f;

// The route beside the NPC, so that it stays put while the NPC walks it.
WaypointGroup& BuildRoute(Scene& scene, Transform& parent, const HouseNpcData& npc) {
    GameObject& group = scene.CreateObject(npc.name + " Route");
    group.transform.SetParent(&parent, false);
    auto& route = group.AddComponent<WaypointGroup>();
    for (std::size_t i = 0; i < npc.route.size(); ++i) {
        GameObject& point = scene.CreateObject(WaypointGroup::kWaypointPrefix + std::to_string(i));
        point.transform.SetParent(&group.transform, false);
        point.transform.SetLocalPosition(npc.route[i]);
        route.wayPoints.emplace_back(point.transform);
    }
    return route;
}

// The scene's "NPC Manager", made with its first NPC: the registry through which every NPC finds
// what it may attack, the player included. Without it an NPC never takes the player for a target.
void AddNpcRegistry(Scene& scene) {
    for (const GameObject* object : scene.Objects())
        if (object->name == NpcRegistry::kObjectName && object->GetComponent<NpcRegistry>()) return;
    scene.CreateObject(NpcRegistry::kObjectName).AddComponent<NpcRegistry>();
}

}  // namespace

AI& BuildNpc(Scene& scene, Transform& parent, const HouseNpcData& npc) {
    AddNpcRegistry(scene);
    GameObject& object = scene.CreateObject(npc.name);
    object.SetActive(false);
    object.transform.SetParent(&parent, false);
    object.transform.SetLocalPosition(npc.position);
    object.transform.SetLocalEulerAngles({0.0f, npc.yaw, 0.0f});

    auto& agent = object.AddComponent<NavMeshAgent>();
    agent.radius = kAgentRadius;
    agent.height = kAgentHeight;

    Ref<Animator> machine;
    Ref<Transform> model;
    if (const BodyDescription* body = FindGameBody(npc.body)) {
        const BodyRig rig = DressCharacter(object, *body);
        if (rig.model) {
            machine = AddCharacterController(*rig.model, body->RigName());
            model = rig.model->transform;
        }
    }
    // The body moves with its agent: baked into the navmesh it would hole the floor where it stood.
    for (CapsuleCollider* capsule : object.GetComponents<CapsuleCollider>()) capsule->excludeFromNavMesh = true;
    AddWalkingBody(object);  // the doors' volumes hear it pass

    auto& attack = object.AddComponent<NpcAttack>();
    attack.kind = npc.attack == HouseNpcData::Attack::Melee ? NpcAttack::Kind::Melee : NpcAttack::Kind::Shot;
    attack.damage = npc.damage;
    attack.attackSound = AudioClip::LoadAsset(npc.attack == HouseNpcData::Attack::Melee ? "hit" : "gunshot");
    GameObject& muzzle = scene.CreateObject("Muzzle");
    muzzle.transform.SetParent(&object.transform, false);
    muzzle.transform.SetLocalPosition({0.2f, kMuzzleHeight, 0.4f});
    attack.muzzle = muzzle.transform;

    auto& health = object.AddComponent<NpcDamageReceiver>();
    health.hitPoints = npc.hitPoints;
    health.onDyingFall.AddPersistentListener([machine](const DamageInfo&) {
        if (machine) machine->SetBool("Dead", true);
    });

    AI& ai = object.AddComponent<AI>();
    ai.useStateMachine = true;
    if (model) ai.objectWithAnims = model;
    ai.factionNum = npc.faction;
    ai.huntPlayer = npc.behaviour == HouseNpcData::Behaviour::Hunt;
    ai.standWatch = npc.behaviour == HouseNpcData::Behaviour::Watch;
    if (!npc.route.empty()) ai.waypointGroup = BuildRoute(scene, parent, npc);
    ai.firstWaypoint = npc.firstWaypoint;
    ai.patrolOnce = npc.patrolOnce;
    ai.followOnUse = npc.followOnUse;
    ai.walkSpeed = npc.walkSpeed;
    ai.runSpeed = npc.runSpeed;
    ai.pickNextDestDist = npc.pickNextDestDist;
    ai.shootRange = npc.shootRange;
    ai.attackRange = npc.attackRange;
    ai.listenRange = npc.listenRange;
    ai.eyeHeight = kMuzzleHeight + 0.2f;
    // Heard through the 3D audio: each step, the alert as an engagement opens, a breath now and then.
    if (AudioClipPtr step = AudioClip::LoadAsset("footstep")) ai.footSteps = {step};
    if (AudioClipPtr alert = AudioClip::LoadAsset("npcAlert")) ai.alertSnds = {alert};
    if (AudioClipPtr breath = AudioClip::LoadAsset("breath")) ai.tauntSnds = {breath};
    ai.walkStepTime = 0.55f;
    ai.runStepTime = 0.3f;
    object.AddComponent<FollowsEffectsSwitch>();  // after the sources the attack and the brain make
    return ai;
}

}  // namespace hh
