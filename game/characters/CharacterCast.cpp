/*
 * Builds the characters of a scene by adding components to objects that already stand in it.
 * CastCharacter picks a builder by the kind's name; each builder dresses the spot in its body,
 * then adds what that character needs of an animator, agent, voices, trigger volumes and
 * behaviour, wired to the references in CastContext. The small helpers at the top do the steps the
 * builders share. WalkLevelPath does the same for the ghost, which may already have some of its
 * components.
 */
#include "game/characters/CharacterCast.h"

#include <memory>

#include "game/ai/FOVDetection.h"
#include "game/audio/SoundManager.h"
#include "game/characters/BeatTeacher.h"
#include "game/characters/BodyBuilder.h"
#include "game/characters/BodyCatalog.h"
#include "game/characters/CharacterAnimations.h"
#include "game/characters/Companion.h"
#include "game/characters/ZombieFeet.h"
#include "game/characters/ZombieHandlerScript.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/kits/fps/DamageReceiver.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/kits/paths/PathWalker.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace hh {
namespace {

// The zombies' eyes: a cone 50 degrees either side of the facing, ten metres deep, at the height
// of the head.
constexpr float kZombieEyeHeight = 1.5f;
constexpr float kZombieViewAngle = 50.0f;
constexpr float kZombieViewRadius = 10.0f;
constexpr float kZombieReach = 1.2f;     // the kill distance, the agent's stopping distance
constexpr float kZombieWalkSpeed = 2.0f;
constexpr float kZombieHitPoints = 100.0f;
constexpr float kKidJoinRadius = 1.5f;
constexpr float kKidStopDistance = 1.5f;
constexpr float kCutSceneDistance = 2.0f;
constexpr float kGhostSpeed = 1.0f;

// A spot's character stands on it: its colliders move with it, so none of them is baked into the
// navmesh, where it would cut a hole under its own feet.
BodyRig Dress(GameObject& character, const std::string& bodyName) {
    // An unknown body gives an empty rig, not a failure: the character still gets its other
    // components, and Animate skips the missing model.
    const BodyDescription* body = FindGameBody(bodyName);
    if (!body) return {};
    BodyRig rig = DressCharacter(character, *body);
    if (Collider* capsule = character.GetComponent<Collider>()) capsule->excludeFromNavMesh = true;
    return rig;
}

// The animator goes on the rig's model, not on the character itself. Without a model the Ref is
// empty, so whoever uses it must test it first.
Ref<Animator> Animate(const BodyRig& rig, const std::string& controller) {
    if (!rig.model) return {};
    return Ref<Animator>(AddCharacterController(*rig.model, controller));
}

// Size and turning speed are the same for all walkers here; only speed and stopping distance
// differ.
NavMeshAgent& Agent(GameObject& character, float speed, float stoppingDistance) {
    auto& agent = character.AddComponent<NavMeshAgent>();
    agent.speed = speed;
    agent.stoppingDistance = stoppingDistance;
    agent.radius = 0.35f;
    agent.height = 1.8f;
    agent.angularSpeed = 360.0f;
    return agent;
}

// `loop` also decides who starts the sound: a looped clip plays from the start, a single one waits
// to be played. So the teacher's "whistle" runs by itself and "hit" does not.
AudioSource& Voice(GameObject& character, const char* clip, bool loop) {
    auto& voice = character.AddComponent<AudioSource>();
    voice.SetClip(AudioClip::LoadAsset(clip));
    voice.SetLoop(loop);
    voice.SetPlayOnAwake(loop);
    voice.SetSpatialBlend(1.0f);
    voice.SetMaxDistance(15.0f);
    SoundManager::FollowEffectsSwitch(voice);
    return voice;
}

// The parent is set first, so that `local` is measured from it and the point moves along with it.
Transform& Point(const std::string& name, Transform& parent, glm::vec3 local) {
    Transform& point = parent.gameObject().scene().CreateObject(name).transform;
    point.SetParent(&parent, false);
    point.SetLocalPosition(local);
    return point;
}

// The two zombie kinds have separate handler and eye classes, so the wiring is a template. A class
// used here must have the fields set below, under these very names.
template <class Zombie, class Eye>
void CastZombie(GameObject& zombie, const CastContext& context) {
    const BodyRig rig = Dress(zombie, "zombie");
    AddWalkingBody(zombie);  // the doors' volumes hear it pass
    Agent(zombie, kZombieWalkSpeed, kZombieReach);
    Voice(zombie, "zombieGrowl", true);
    AddZombieFeet(zombie);
    auto& chaser = zombie.AddComponent<Zombie>();
    // The chase aims at the feet and falls back on the player's transform when none are given; the
    // eye below looks for the player's transform in either case.
    chaser.target = context.playerFeet ? context.playerFeet : context.player;
    chaser.UI = context.hud;
    chaser.Pausebutton = context.pauseButton;
    chaser.sml = context.look;
    chaser.Anim = Animate(rig, "zombie");
    // Head height and 0.3 m in front of the zombie, as bodies face +Z. One point serves both
    // fields.
    chaser.LookAtPointForGameOver = Point("GameOverLook", zombie.transform, {0.0f, kZombieEyeHeight, 0.3f});
    chaser.TargetForLookAt = chaser.LookAtPointForGameOver;
    auto& eye = zombie.AddComponent<Eye>();
    eye.player = context.player;
    eye.maxAngle = kZombieViewAngle;
    eye.maxRadius = kZombieViewRadius;
    eye.raycastPoint = Point("Eye", zombie.transform, {0.0f, kZombieEyeHeight, 0.0f});
}

// The teacher gets no agent and stays where it stands. Its two voices are made once and shared by
// the head and the body.
void CastTeacher(GameObject& teacher) {
    const BodyRig rig = Dress(teacher, "teacher");
    const Ref<Animator> animator = Animate(rig, "teacher");
    AudioSource& voice = Voice(teacher, "hit", false);
    AudioSource& whistle = Voice(teacher, "whistle", true);
    // The head and the body are tapped apart, each on a collider of its own above the capsule's.
    const auto part = [&](const char* name, BeatTeacher::BodyPart which, glm::vec3 centre, float radius) {
        // Each part is a child object at the teacher's origin, with its height in the collider's
        // centre, and carries a BeatTeacher of its own to tell which part was hit.
        GameObject& object = teacher.scene().CreateObject(name);
        object.transform.SetParent(&teacher.transform, false);
        auto& collider = object.AddComponent<SphereCollider>();
        collider.center = centre;
        collider.radius = radius;
        collider.isTrigger = true;
        collider.excludeFromNavMesh = true;
        auto& hit = object.AddComponent<BeatTeacher>();
        hit.teacherAnimator = animator;
        hit.bodyPart = which;
        hit.SoundToPlay = AudioClip::LoadAsset("hit");
        hit.dead = AudioClip::LoadAsset("gameOver");
        hit.source = voice;
        hit.wistleSource = whistle;
    };
    // The head's sphere reaches from 1.27 to 1.93 m and the body's from 0.63 to 1.47 m, so the two
    // overlap between 1.27 and 1.47 m.
    part("TeacherHead", BeatTeacher::BodyPart::head, {0.0f, 1.6f, 0.0f}, 0.33f);
    part("TeacherBody", BeatTeacher::BodyPart::body, {0.0f, 1.05f, 0.0f}, 0.42f);
}

void CastKid(GameObject& kid, const CastContext& context) {
    const BodyRig rig = Dress(kid, "kid");
    // The kid is walked through, never bumped into: its body's capsule only tells who comes near.
    if (Collider* capsule = kid.GetComponent<Collider>()) capsule->isTrigger = true;
    // Added only after the capsule was looked up, as GetComponent<Collider> could otherwise answer
    // with this sphere. Both volumes are triggers on the kid; Companion joins at the first entry
    // and ignores later ones.
    auto& near = kid.AddComponent<SphereCollider>();
    near.radius = kKidJoinRadius;
    near.center = {0.0f, 0.9f, 0.0f};
    near.isTrigger = true;
    near.excludeFromNavMesh = true;
    // Companion::Update sets the kid's rotation from the player's, and an agent that turned it as
    // well would work against that.
    Agent(kid, 1.0f, kKidStopDistance).updateRotation = false;  // it faces the way the player faces
    auto& companion = kid.AddComponent<Companion>();
    companion.target = context.player;
    companion.KidAnimation = Animate(rig, "kid");
    companion.RunButton = context.runButton;
}

void CastCutScene(GameObject& scene, const CastContext& context) {
    const BodyRig rig = Dress(scene, "teacher");
    if (Collider* capsule = scene.GetComponent<Collider>()) capsule->SetEnabled(false);
    Animate(rig, "teacher");
    auto& placement = scene.AddComponent<CutScenePosition>();
    // One pose per level in the order of levelSpawns, because CutScenePosition picks entry n - 1
    // for level n. A level without a spawn still gets an entry, so the later ones keep their
    // places.
    for (std::size_t i = 0; i < context.levelSpawns.size(); ++i) {
        const Ref<Transform>& spawn = context.levelSpawns[i];
        Transform& pose = scene.scene().CreateObject("CutScenePose " + std::to_string(i + 1)).transform;
        if (spawn) {
            // Heights are dropped so that the figure stands upright on the floor at y = 0. A spawn
            // at (3, 1.7, 4) with forward (0, 0, 1) puts the feet at (3, 0, 6), looking back at
            // (3, 0, 4).
            glm::vec3 ahead = spawn->Forward();
            ahead.y = 0.0f;
            glm::vec3 feet = spawn->Position() + kCutSceneDistance * ahead;
            feet.y = 0.0f;
            pose.SetPosition(feet);
            pose.LookAt(glm::vec3(spawn->Position().x, 0.0f, spawn->Position().z));
        }
        placement.CutScenePositions.emplace_back(pose);
    }
    // The level's own teacher makes way for this one.
    for (GameObject* object : scene.scene().Objects())
        if (object->name == "Teacher" && object != &scene) placement.Orignalteacher = *object;
}

}  // namespace

// An unknown kind returns before anything is added, so the spot can go to another builder
// untouched. True means only that the kind was known: it is also the answer when the body could
// not be found.
bool CastCharacter(GameObject& spot, const std::string& kind, const CastContext& context) {
    if (kind == "zombie") {
        CastZombie<ZombieHandlerScript, FOVDetection>(spot, context);
    } else if (kind == "zombie1") {
        // The second kind falls to the player's gun: its body is on the weapons' zombie layer.
        spot.layer = WeaponBehavior::kZombieLayer;
        CastZombie<ZombieHandlerScript1, FOVDetection1>(spot, context);
        // Of the kinds cast here only this one gets a DamageReceiver.
        spot.AddComponent<DamageReceiver>().hitPoints = kZombieHitPoints;
    } else if (kind == "teacher") {
        CastTeacher(spot);
    } else if (kind == "kid") {
        CastKid(spot, context);
    } else if (kind == "cutscene") {
        CastCutScene(spot, context);
    } else {
        return false;
    }
    return true;
}

void WalkLevelPath(GameObject& ghost, std::function<PathContainer*()> levelPath) {
    // The ice-cream man's ghost glows and is walked through, never bumped into.
    if (!ghost.GetComponent<Collider>()) Dress(ghost, "ghost");
    // Set whether the collider was there before or came with Dress.
    if (Collider* capsule = ghost.GetComponent<Collider>()) capsule->isTrigger = true;
    // An agent already on the ghost keeps its own settings. One must exist from here on, as the
    // next step uses it without a test.
    if (!ghost.GetComponent<NavMeshAgent>()) Agent(ghost, kGhostSpeed, 0.2f);
    // It passes through shut doors; a locked one holds it.
    ghost.GetComponent<NavMeshAgent>()->passesShutGates = true;
    auto& walker = ghost.AddComponent<PathWalker>();
    walker.speed = kGhostSpeed;
    // The function is passed on without being called here, so the path need not exist yet.
    walker.pathSource = std::move(levelPath);
}

}  // namespace hh
