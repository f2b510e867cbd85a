#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace hh {

class GameObject;
class PlayerController;
class Transform;

namespace autopilot {

// What the player is doing this frame, as the scene shows it: where the body and the eyes are and
// which way the view points.
struct PlayerView {
    Ref<PlayerController> controller;
    glm::vec3 feet{0.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float headingYaw = 0.0f;  // the yaw walking input is taken relative to
    float useDistance = 2.5f;

    float Yaw() const;
    float Pitch() const;
    const Transform& Root() const;
};

std::optional<PlayerView> Observe(const Ref<PlayerController>& controller);

// The first solid thing along a ray that is not part of the player.
GameObject* FirstHit(const PlayerView& player, const glm::vec3& from, const glm::vec3& direction, float reach);

// What is pressed this frame, in the input layer's terms.
struct Controls {
    glm::vec2 move{0.0f};
    glm::vec2 look{0.0f};
    bool use = false;
    bool fire = false;
    bool sprint = false;  // the run button held
    std::optional<glm::vec2> tap;
};

// One axis of the look, steered by what the view actually did with the last command: the answer
// tells how far one unit of input turns the view, whatever the look's sensitivity.
class LookAxis {
public:
    float Command(float error, float angle, bool answerCounts);
    // Forget the last command: the view was moved by something else (a new level, a spawn).
    void Interrupt() { haveLast_ = false; }
    bool Dead() const;

private:
    float degreesPerUnit_ = 1.0f;
    float lastCommand_ = 0.0f;
    float lastAngle_ = 0.0f;
    bool haveLast_ = false;
    bool learned_ = false;
    int unanswered_ = 0;
};

// The player's hands on the controls: the look turned towards what is wanted, walking relative to
// the actual heading, taps where a finger would press. Everything it does lands in `out`.
class Hands {
public:
    Controls out;

    // A new frame: nothing pressed yet. `lastDelta` is the frame time the last command ran for.
    void NewFrame(double lastDelta);
    // The view was moved by something else: the next answer does not count.
    void Interrupt();
    bool CanTurn() const { return !yaw_.Dead(); }

    void Face(const PlayerView& player, const glm::vec3& point);
    void HoldView(const PlayerView& player);
    // Running from a threat: a walk at full speed holds the run button.
    void SetRunning(bool running) { running_ = running; }
    // Walks the world direction (xz, its length the speed), facing the way when the look turns.
    void Walk(const PlayerView& player, const glm::vec3& world);
    // A tap on the centre of that button, only where a finger would really press it: it is
    // switched on, clickable and nothing else is drawn over it.
    bool TapOn(const GameObject& buttonObject);

private:
    LookAxis yaw_;
    LookAxis pitch_;
    double lastDelta_ = 0.0;
    bool toldCannotTurn_ = false;
    bool running_ = false;
};

}  // namespace autopilot
}  // namespace hh
