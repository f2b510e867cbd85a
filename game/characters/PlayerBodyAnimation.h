#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hh {

class ClipPlayer;
class PlayerMovement;
class Transform;

enum class BodyStance { Standing, Crouched, Prone };

// On the player's body: stands, walks, jogs or runs with the rifle at the ready as fast as the
// player really moves over the ground, crouches and lies prone with the player, each gait played at
// the rate that keeps its feet planted (the npc clips: walk made for 1 m/s, jog 3 m/s, run 6 m/s,
// crouching walk 1.5 m/s, crawl 0.75 m/s).
class PlayerBodyAnimation : public Component {
public:
    Ref<Transform> player;
    Ref<PlayerMovement> movement;  // its stance; standing when unset
    Ref<ClipPlayer> clips;
    float fadeLength = 0.2f;  // seconds

    void Start() override;
    void LateUpdate() override;

    // The gait for a stance and a ground speed in metres per second, and the rate to play it at.
    static std::string GaitFor(BodyStance stance, float speed);
    static float RateFor(const std::string& gait, float speed);

private:
    glm::vec3 lastPosition_{0.0f};
    float smoothedSpeed_ = 0.0f;
    std::string gait_;
};

}  // namespace hh
