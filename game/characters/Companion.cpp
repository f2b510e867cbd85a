/*
 * Runs the kid who follows the player and the figure of the cut scene, both by the level selected
 * in GameManager. The kid stays idle until its trigger volume sets `check`; from then on Update
 * steers its agent and animation each frame. The cut scene's figure does all its work once, in
 * Start.
 */
#include "game/characters/Companion.h"

#include <string>

#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace hh {
namespace {

constexpr int kLevelWithoutKid = 1;
constexpr float kFollowSpeed = 1.0f;

// Without a GameManager the level counts as 1, so the kid does not join and the cut scene takes
// its first pose.
int SelectedLevel() { return GameManager::Instance ? GameManager::Instance->SelectedLevel : 1; }

}  // namespace

void Companion::Awake() { instance = this; }

void Companion::Start() {
    agent = GetComponent<NavMeshAgent>();
    if (RunButton) RunButton->SetActive(false);
}

void Companion::OnTriggerEnter(Collider& other) {
    if (SelectedLevel() == kLevelWithoutKid || other.gameObject().tag != "Player" || check) return;
    check = true;
    if (agent) agent->speed = kFollowSpeed;
}

void Companion::OnCollisionEnter(const Collision& collision) { Debug::Log(collision.gameObject().tag); }

void Companion::Update() {
    if (!check) return;
    const bool playerMoving = PlayerMovement::Instance && PlayerMovement::Instance->moving;
    // A trigger is fired only when the player starts or stops, not on each frame; `walking`
    // remembers which came last.
    if (playerMoving && !walking) {
        walking = true;
        if (KidAnimation) KidAnimation->SetTrigger("walk");
    } else if (!playerMoving && walking) {
        walking = false;
        if (KidAnimation) KidAnimation->SetTrigger("idle");
    }
    if (!target) return;
    if (agent && agent->IsActiveAndEnabled()) agent->SetDestination(target->Position());
    // Copied after the destination is set, and also when there is no active agent, so the kid
    // turns with the target even while it cannot walk.
    transform().SetRotation(target->Rotation());
}

void CutScenePosition::Start() {
    if (SoundManager* sound = SoundManager::Instance(); sound && AudioClipsSource::Instance)
        sound->PlayEffect(AudioClipsSource::Instance->gameOver);
    if (Orignalteacher) Orignalteacher->SetActive(false);
    const int level = SelectedLevel();
    // Level 3 gives entry 2. Level 0 would wrap round to a huge index, so `level < 1` is tested
    // before the entry is used.
    const auto entry = static_cast<std::size_t>(level - 1);
    if (level < 1 || entry >= CutScenePositions.size() || !CutScenePositions[entry]) {
        Debug::LogWarning(gameObject().name + ": no cut-scene pose for level " + std::to_string(level) + " among " +
                          std::to_string(CutScenePositions.size()) + "; keeping the pose it has");
        return;
    }
    const Transform& pose = *CutScenePositions[entry];
    transform().SetPosition(pose.Position());
    transform().SetRotation(pose.Rotation());
}

}  // namespace hh
