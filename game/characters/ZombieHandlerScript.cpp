/*
 * Drives a zombie by polling its detector each frame: Update first settles the agent and its
 * destination, then picks at most one of starting a run, returning to a walk or testing reach. The
 * flags running, walking and over carry the state between frames, and over blocks both changes of
 * gait. Crawls and the dead mark run on timers that call methods by their exposed names.
 * Animation, sound and agent speed are set only as the state changes, not every frame.
 */
#include "game/characters/ZombieHandlerScript.h"

#include <charconv>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/ai/FOVDetection.h"
#include "game/audio/AudioClipsSource.h"
#include "game/audio/SoundManager.h"
#include "game/camera/CameraControl.h"
#include "game/core/PlayerManager.h"
#include "game/core/UiManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collision.h"

namespace hh {
namespace {

// Set only when a run ends; until its first run the agent keeps the speed it came with.
constexpr float kWalkSpeed = 2.0f;
constexpr float kChaseEffectsVolume = 0.5f;
constexpr float kFirstGhostCrawl = 5.0f;
constexpr float kGhostCrawlPeriod = 10.0f;
constexpr float kCrawlSeconds = 10.0f;
constexpr float kDeadMarkDelay = 1.0f;
constexpr int kArmsLayer = 1;

}  // namespace

// Infinities and NaN are handled first because std::to_chars would write them as "inf" and "nan".
// The shortest form of a float fits well within 32 characters, so the error code is not looked at;
// 0.5f gives "0.5".
std::string LogNumber(float value) {
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (std::isnan(value)) return "NaN";
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

template <class Self, class Detector>
ZombieChaser<Self, Detector>::ZombieChaser() {
    // The timed calls below pass "GhostCrwal", "BackToWalk" and "ApplyDead" as strings, so a name
    // changed here must change there too, odd spelling included.
    this->ExposeMethod("GameOver", [this] { GameOver(); });
    this->ExposeMethod("LevelComleted", [this] { LevelComleted(); });
    this->ExposeMethod("GhostCrwal", [this] { GhostCrwal(); });
    this->ExposeMethod("RandomCrawl", [this] { RandomCrawl(); });
    this->ExposeMethod("BackToWalk", [this] { BackToWalk(); });
    this->ExposeMethod("ApplyDead", [this] { ApplyDead(); });
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::Awake() {
    instance = static_cast<Self*>(this);
    over = false;
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::Start() {
    // Replaces whatever agent was assigned before with the one on this object.
    agent = this->template GetComponent<NavMeshAgent>();
    ownEye_ = this->template GetComponent<Detector>();
    // Rolls fall 5, 15, 25 seconds after this call and so on. A crawl lasts 10 seconds, so one
    // begun at a roll ends about when the next roll is due.
    if constexpr (Self::kCrawlsByItself) this->InvokeRepeating("GhostCrwal", kFirstGhostCrawl, kGhostCrawlPeriod);
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::Update() {
    // Without an eye the player counts as out of view.
    const Detector* eye = Eye();
    const bool inView = eye && eye->isInFov;
    // A won level switches the agent off at the start of every frame and the player in view
    // switches it on again: only the frame's outcome reaches the agent, so a chase in a won level
    // goes on without the agent being taken off the navmesh and put back each frame.
    if (agent) {
        bool enabled = agent->Enabled();
        if (PlayerManager::instance && PlayerManager::instance->levelCompleteCheck) enabled = false;
        if (inView && target) enabled = true;
        if (enabled != agent->Enabled()) agent->SetEnabled(enabled);
    }
    if (inView && target) {
        // The destination follows the player only while the player is in view: out of sight the
        // zombie walks on to where it saw the player last.
        if (agent) agent->SetDestination(target->Position());
        const glm::vec3 seen = target->Position();
        // Aims at the player's x and z but at the zombie's own height, so it turns upright instead
        // of tilting towards a higher or lower player.
        this->transform().LookAt(glm::vec3(seen.x, this->transform().Position().y, seen.z));
    }
    // The frame that starts a run does not test reach; that begins with the next frame that has
    // the player in view.
    if (!running && inView && !over)
        StartRunning();
    else if (!walking && running && !inView && !over)
        BackToWalking();
    else if (inView)
        ReachCheck();
    // Tested after the branches above, so the camera is already held in the frame of the kill.
    if (over) HoldCameraOnGameOver();
}

template <class Self, class Detector>
Detector* ZombieChaser<Self, Detector>::Eye() const {
    return ownEye_ ? ownEye_.Get() : Detector::instance.Get();
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::StartRunning() {
    Debug::Log("runing");
    if constexpr (Self::kRunDropsArms) SetArmsLayer(0.0f);
    running = true;
    // BackToWalking is reached only with running set and walking clear, so both flags must change
    // here.
    walking = false;
    Trigger("run");
    SetAudioEnabled(false);
    if (agent) agent->speed = Self::kRunSpeed;
    if (SoundManager* sound = SoundManager::Instance()) {
        // The suspense clip gives way to an effect already playing, but the volume is lowered
        // either way.
        if (!sound->IsEffectsPlaying() && AudioClipsSource::Instance)
            sound->PlayEffect(AudioClipsSource::Instance->Sunspense);
        sound->SetEffectsVolume(kChaseEffectsVolume);
    }
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::BackToWalking() {
    running = false;
    walking = true;
    Trigger("walk");
    // Done for both kinds, though only one with kRunDropsArms lowers the layer when its run
    // starts.
    SetArmsLayer(1.0f);
    SetAudioEnabled(true);
    Debug::Log("sdfdsdfd");
    if (agent) agent->speed = kWalkSpeed;
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::ReachCheck() {
    // Once a result screen shows the level is over: the zombie may reach the player, not kill them.
    if (!target || !agent || UiManager::LevelOver()) return;
    // A straight line between the two positions, height included, not the length of the path left
    // to walk. A distance equal to the stopping distance counts as reached.
    if (glm::distance(this->transform().Position(), target->Position()) <= agent->stoppingDistance) Kill();
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::Kill() {
    // The agent is used here without a test; ReachCheck makes that test before it calls.
    Debug::Log("zombie is sttoped......" + LogNumber(agent->RemainingDistance()) + "--" +
               LogNumber(agent->stoppingDistance));
    SetArmsLayer(0.0f);
    Trigger("attack");
    // Both changes of gait in Update require this to be false, so from here on neither a run nor a
    // return to walking starts.
    over = true;
    if (UI) UI->SetActive(false);
    running = false;
    walking = false;
    agent->isStopped = true;
    if (Pausebutton) Pausebutton->SetActive(false);
    this->Invoke("ApplyDead", kDeadMarkDelay);
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::HoldCameraOnGameOver() {
    // Runs every frame while over is set, so the view follows the look-at point if that moves. The
    // mouse look is switched off so that it does not turn the view away.
    CameraControl* camera = CameraControl::instance.Get();
    if (camera && LookAtPointForGameOver) camera->transform().LookAt(LookAtPointForGameOver->Position());
    if (camera) camera->gameOver = true;
    if (sml) sml->SetEnabled(false);
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::OnCollisionEnter(const Collision& collision) {
    Debug::Log(collision.gameObject().tag);
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::GameOver() {
    UiManager::RaiseLevelFailed();
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::LevelComleted() {
    UiManager::RaiseLevelCompleted();
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::GhostCrwal() {
    // The sound comes before the running test and the roll, so it is heard during a chase too and
    // does not mean that a crawl follows.
    if constexpr (Self::kPassbySound) {
        if (SoundManager* sound = SoundManager::Instance(); sound && AudioClipsSource::Instance)
            sound->PlayEffect(AudioClipsSource::Instance->passby);
    }
    if (!running) RandomCrawl();
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::RandomCrawl() {
    // Only even draws crawl: 0, 2, 4, 6 and 8 out of 0 to 9, which is half the rolls.
    if (Random::Range(0, 10) % 2 != 0) return;
    Trigger("crawl");
    this->Invoke("BackToWalk", kCrawlSeconds);
}

// Ends a crawl in the animation alone; unlike BackToWalking it leaves the flags, the sound and the
// agent's speed as they are.
template <class Self, class Detector>
void ZombieChaser<Self, Detector>::BackToWalk() {
    Trigger("walk");
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::ApplyDead() {
    // A kill inside a completion's delay whose mark comes after the result screen marks nothing.
    if (UiManager::LevelOver()) return;
    if (PlayerMovement::Instance) PlayerMovement::Instance->dead = true;
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::SetAudioEnabled(bool enabled) {
    if (AudioSource* source = this->template GetComponent<AudioSource>()) source->SetEnabled(enabled);
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::SetArmsLayer(float weight) {
    if (Anim) Anim->SetLayerWeight(kArmsLayer, weight);
}

template <class Self, class Detector>
void ZombieChaser<Self, Detector>::Trigger(const char* name) {
    if (Anim) Anim->SetTrigger(name);
}

// The template's members are defined in this file, so each kind has to be instantiated here to
// link elsewhere. A new kind needs its line here and the matching extern line in the header.
template class ZombieChaser<ZombieHandlerScript, FOVDetection>;
template class ZombieChaser<ZombieHandlerScript1, FOVDetection1>;

}  // namespace hh
