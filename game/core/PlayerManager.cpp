/*
 * Takes a level from its first objective to its ending. Start loads the number of objectives,
 * GrabButtonPressed lowers it, and the level's rules decide whether reaching zero schedules the
 * completion or arms the open button. The trigger callbacks track the open-able volume and the
 * finish point, and share the armed state, grabed, with the grabbing code. Endings go through
 * UiManager, which can refuse them: a completion is claimed at once but raised only after a delay.
 */
#include "game/core/PlayerManager.h"

#include "game/audio/Sounds.h"
#include "game/core/DirectionArrow.h"
#include "game/core/LevelQueries.h"
#include "game/core/LevelRules.h"
#include "game/core/ObjectGrabed.h"
#include "game/core/UiManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/kits/fps/PlayerMovement.h"
#include "platform/kits/fps/PlayerWeapons.h"
#include "platform/kits/fps/WeaponBehavior.h"
#include "platform/kits/house/CarryInteraction.h"
#include "platform/physics/Collider.h"

namespace hh {

PlayerManager::PlayerManager() {
    // ScheduleCompletion passes this same string to Invoke, so the two spellings must match.
    ExposeMethod("LeveComplete", [this] { LeveComplete(); });
    ExposeMethod("GameOver", [this] { GameOver(); });
}

void PlayerManager::Awake() { instance = this; }

void PlayerManager::Start() {
    if (CurrentLevelRules().showsFireButton) {
        Debug::Log("fire");
        if (fireButton) fireButton->SetActive(true);
    }
    objectstoGrab = CurrentObjectiveCount();
    Debug::Log("TOtal objects to grab" + std::to_string(objectstoGrab));
}

void PlayerManager::ScheduleCompletion(const char* logLine) {
    // Claiming the ending before the delay stops the countdown and keeps a failure from winning
    // during the two seconds before LeveComplete runs.
    if (!UiManager::DecideCompletion()) return;  // the level has failed already
    levelCompleteCheck = true;
    Debug::Log(logLine);
    Invoke("LeveComplete", kCompleteDelay);
}

void PlayerManager::GrabButtonPressed(const Ref<GameObject>& obj) {
    const LevelRules& rules = CurrentLevelRules();
    const bool live = static_cast<bool>(obj);
    // An empty reference lowers nothing, yet the arrow and completion checks below still run.
    if (live) {
        --objectstoGrab;
        Destroy(*obj);
        if (rules.grabSound) PlayRegistryEffect(&AudioClipsSource::grab);
    }
    if (objectstoGrab <= 0) {
        if (directionalArrow) directionalArrow->SetActive(false);
    } else if (DirectionArrow::Instance) {
        DirectionArrow::Instance->nextObject();
    }
    if (live && !levelCompleteCheck && rules.armOnFirstObjective) grabed = true;
    // levelCompleteCheck keeps a later press from scheduling a second completion. With one
    // objective left, a grab takes the count to 0 and passes; with two left it stops at 1 and does
    // not.
    if (objectstoGrab <= 0 && !levelCompleteCheck) {
        if (rules.onAllCollected == AllCollected::Complete)
            ScheduleCompletion(rules.completionLog);
        else if (rules.onAllCollected == AllCollected::ArmOpenButton)
            grabed = true;
    }
    // Armed where the open-able object already is (an objective lying next to it): no entry of
    // the volume follows, so the button shows now.
    if (grabed && standingIn_ && !OpenAbleObject) EnterOpenable(*standingIn_);
    itemtoGrab.Reset();
    Debug::Log("objects to grab remaining" + std::to_string(objectstoGrab));
}

void PlayerManager::ShowOpenButton(bool show) {
    const LevelSetting* setting = CurrentLevelSetting();
    if (!setting || !setting->OpenButton) return;
    // Once pressed the button is gone for good: walking out and back in must not bring it back.
    const ObjectGrabed* button = setting->OpenButton->GetComponent<ObjectGrabed>();
    if (show && button && button->Pressed()) return;
    setting->OpenButton->SetActive(show);
}

void PlayerManager::EnterOpenable(GameObject& openable) {
    Debug::Log("openableobject");
    ShowOpenButton(true);
    OpenAbleObject = openable;
}

void PlayerManager::OnTriggerEnter(Collider& other) {
    GameObject& entered = other.gameObject();
    // DecideCompletion stands last because it changes the hub: tested earlier, a touch on some
    // other collider could decide the level as won.
    if (CurrentLevelRules().finishPointCompletes && entered.CompareTag("Finish") && UiManager::DecideCompletion()) {
        // Entering twice raises the completion twice: the hub shows its screen again.
        PlayRegistryEffect(&AudioClipsSource::grab);
        ScheduleCompletion("LEVEL UP");
    }
    if (!entered.CompareTag("OpenAbleObject")) return;
    standingIn_ = entered;
    if (grabed) EnterOpenable(entered);
}

void PlayerManager::OnTriggerExit(Collider& other) {
    GameObject& left = other.gameObject();
    if (!left.CompareTag("OpenAbleObject")) return;
    // If B was entered before A was left, B is the recorded volume and leaving A must not clear
    // it.
    if (standingIn_.Get() == &left) standingIn_.Reset();
    if (grabed) {
        Debug::Log("trigger and grabbed");
        ShowOpenButton(false);
        OpenAbleObject.Reset();
    }
}

void PlayerManager::LeveComplete() { UiManager::RaiseLevelCompleted(); }

void PlayerManager::StopPlayer() {
    const auto disable = [](Component* component) {
        if (component) component->SetEnabled(false);
    };
    PlayerController* controller = GetComponent<PlayerController>();
    disable(controller);
    disable(GetComponent<PlayerMovement>());
    disable(GetComponent<CarryInteraction>());
    if (!controller) return;
    disable(controller->look.Get());
    if (PlayerWeapons* weapons = controller->weapons.Get()) {
        disable(weapons);
        // Weapons are components of their own, so each is disabled as well as the PlayerWeapons
        // that lists them.
        for (const Ref<WeaponBehavior>& weapon : weapons->weaponOrder) disable(weapon.Get());
    }
}

void PlayerManager::GameOver() {
    UiManager::RaiseLevelFailed();
    // Runs whether or not the hub accepted the failure, as RaiseLevelFailed returns nothing.
    if (totalbeans) totalbeans->text.clear();
}

}  // namespace hh
