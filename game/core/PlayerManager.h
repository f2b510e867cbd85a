#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace hh {

// On the player: counts the objectives still to grab, applies each level's completion rule,
// shows the open button while the armed player stands at the open-able object (also when the
// player stood there already as the level was armed), and ends levels through the hub's hooks.
class PlayerManager : public Component {
public:
    static inline Ref<PlayerManager> instance;
    static constexpr float kCompleteDelay = 2.0f;

    bool GrabCheck = false;
    bool dropItem = false;
    bool grabed = false;
    int objectstoGrab = 0;
    Ref<GameObject> GrabButton;
    Ref<GameObject> fireButton;
    Ref<GameObject> directionalArrow;
    Ref<Text> totalbeans;
    bool levelCompleteCheck = false;
    bool collisionCheck = false;
    Ref<GameObject> itemtoGrab;
    Ref<GameObject> OpenAbleObject;

    PlayerManager();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void GrabButtonPressed(const Ref<GameObject>& obj);
    void LeveComplete();
    void GameOver();

    // The player's controls stop: no walking, looking, grabbing, carrying or firing. The hub
    // calls it once the level has failed.
    void StopPlayer();

private:
    void ScheduleCompletion(const char* logLine);
    void ShowOpenButton(bool show);
    void EnterOpenable(GameObject& openable);

    // The open-able volume the player stands in, armed or not.
    Ref<GameObject> standingIn_;
};

}  // namespace hh
