/*
 * Turns wishes such as facing a point, walking a direction or tapping a button into one frame of
 * input. Observe reads the player's pose from the scene, NewFrame clears `out`, and the other
 * Hands methods write into it. Looking goes through one LookAxis per angle, which learns the
 * sensitivity by comparing the view now with the view at its last command. Walk also sets the
 * look, so steer once a frame: a second Command at the same angle sees no turn and counts as
 * unanswered.
 */
#include "autopilot/Hands.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "autopilot/Geometry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/Log.h"
#include "platform/kits/fps/MouseLook.h"
#include "platform/kits/fps/PlayerController.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace hh::autopilot {
namespace {

// The look is taken for one that cannot turn after this many commands with no answer.
constexpr int kUnansweredTurns = 6;
// The most the view is asked to turn in one frame, in degrees.
constexpr float kMaxTurnPerFrame = 12.0f;
constexpr float kAimTolerance = 0.6f;  // degrees off the target still counted as on it

}  // namespace

float PlayerView::Yaw() const { return YawOf(forward); }
float PlayerView::Pitch() const { return PitchOf(forward); }
const Transform& PlayerView::Root() const { return controller->transform(); }

std::optional<PlayerView> Observe(const Ref<PlayerController>& controller) {
    if (!controller) return std::nullopt;
    PlayerView view;
    view.controller = controller;
    const Transform& body = controller->transform();
    view.feet = body.Position();
    // With a mover, the feet are the bottom of its capsule: centre height 0.9 and height 1.8 add
    // nothing to the body's position.
    if (const CharacterMover* mover = controller->GetComponent<CharacterMover>())
        view.feet += mover->center - kUp * (mover->height * 0.5f);
    const Transform& eyes = controller->view ? *controller->view : body;
    view.eye = eyes.Position();
    view.forward = eyes.Forward();
    view.headingYaw = controller->look ? controller->look->transform().EulerAngles().y : body.EulerAngles().y;
    view.useDistance = controller->useDistance;
    return view;
}

GameObject* FirstHit(const PlayerView& player, const glm::vec3& from, const glm::vec3& direction, float reach) {
    // Returning the first hit outside the player's hierarchy relies on the hits coming nearest
    // first.
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, direction, reach, LayerMask::kEverything, QueryTriggers::Ignore)) {
        if (hit.transform().IsChildOf(player.Root())) continue;
        return &hit.gameObject();
    }
    return nullptr;
}

// Once learned, a command aims to close 60% of the error, capped per frame: 30 degrees off at 2
// degrees per unit asks for 9 units, cut to 6, a 12 degree turn.
float LookAxis::Command(float error, float angle, bool answerCounts) {
    if (haveLast_ && answerCounts && std::abs(lastCommand_) > 1e-4f) {
        const float turned = WrapDegrees(angle - lastAngle_);
        const float perUnit = turned / lastCommand_;
        // A turn against the command, or far out of proportion, teaches nothing; it counts as
        // unanswered only if the view hardly moved.
        if (perUnit > 0.02f && perUnit < 500.0f) {
            degreesPerUnit_ = learned_ ? 0.5f * degreesPerUnit_ + 0.5f * perUnit : perUnit;
            learned_ = true;
            unanswered_ = 0;
        } else if (std::abs(turned) < 1e-3f) {
            ++unanswered_;
        }
    }
    float command = 0.0f;
    if (!Dead() && std::abs(error) > kAimTolerance * 0.25f) {
        if (learned_) {
            const float most = kMaxTurnPerFrame / degreesPerUnit_;
            command = std::clamp(0.6f * error / degreesPerUnit_, -most, most);
        } else {
            // A gentle push first, to feel out the sensitivity.
            command = std::clamp(0.2f * error, -1.0f, 1.0f);
        }
    }
    lastCommand_ = command;
    lastAngle_ = angle;
    haveLast_ = true;
    return command;
}

// Once dead, an axis stays so: its commands are zero, and a zero command is never measured for an
// answer.
bool LookAxis::Dead() const { return unanswered_ >= kUnansweredTurns; }

void Hands::NewFrame(double lastDelta) {
    out = {};
    lastDelta_ = lastDelta;
}

void Hands::Interrupt() {
    yaw_.Interrupt();
    pitch_.Interrupt();
}

void Hands::Face(const PlayerView& player, const glm::vec3& point) {
    const glm::vec3 towards = point - player.eye;
    const bool answerCounts = lastDelta_ > 0.0;
    // Wrapping takes the short way round: from 170 to -170 degrees is 20, not -340.
    out.look.x = yaw_.Command(WrapDegrees(YawOf(towards) - player.Yaw()), player.Yaw(), answerCounts);
    const float wantedPitch = std::clamp(PitchOf(towards), -70.0f, 70.0f);
    out.look.y = pitch_.Command(wantedPitch - player.Pitch(), player.Pitch(), answerCounts);
    if (yaw_.Dead() && !toldCannotTurn_) {
        toldCannotTurn_ = true;
        Log::Info("Autopilot: the look does not turn; lining the view up instead");
    }
}

void Hands::HoldView(const PlayerView& player) {
    // Zero error sends no turn, but still lets each axis measure the answer to its previous
    // command.
    out.look = {yaw_.Command(0.0f, player.Yaw(), lastDelta_ > 0.0), pitch_.Command(0.0f, player.Pitch(), lastDelta_ > 0.0)};
}

void Hands::Walk(const PlayerView& player, const glm::vec3& world) {
    const glm::quat heading = EulerToQuat({0.0f, player.headingYaw, 0.0f});
    // Undoing the heading makes a unit step straight along it come out as move (0, 1).
    const glm::vec3 local = glm::inverse(heading) * world;
    out.move = {local.x, local.z};
    // Route slows near its target, which lets go of the run button for the last stretch.
    out.sprint = running_ && glm::length(world) > 0.95f;
    if (glm::length(world) > 0.3f && CanTurn()) {
        // Walk facing the way, as a player would; the input is taken from the actual heading, so
        // the turn never throws the walk off.
        const glm::vec3 ahead = player.eye + glm::normalize(world) * 3.0f;
        Face(player, {ahead.x, player.eye.y, ahead.z});
    } else {
        HoldView(player);
    }
}

bool Hands::TapOn(const GameObject& buttonObject) {
    const RectTransform* rect = buttonObject.GetComponent<RectTransform>();
    Button* button = buttonObject.GetComponent<Button>();
    if (!rect || !button || !button->IsActiveAndEnabled() || !button->interactable) return false;
    const glm::vec2 centre = rect->ScreenRect().Center();
    // Without a UiSystem the check for something drawn on top is skipped.
    if (const UiSystem* ui = Engine::Current().GetSystem<UiSystem>(); ui && ui->ButtonAt(centre) != button) return false;
    out.tap = centre;
    return true;
}

}  // namespace hh::autopilot
