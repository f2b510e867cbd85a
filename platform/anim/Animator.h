#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/AnimatorController.h"

namespace hh {

// Runs an AnimatorController on the transforms at and below its object: one current state per
// layer, parameters the game sets, transitions that blend one state into the next.
//
// Every frame each layer plays its state (and, during a transition, the state it goes to), then,
// unless it is blending already, tries the transitions from any state and then those of its state,
// in order; the first whose conditions hold (and whose exit time has come) fires and clears the
// triggers it tests. A trigger nobody uses stays set until a transition uses it or it is reset.
// While a layer blends, its current state is still the one it leaves; it becomes the new one when
// the blend ends.
//
// Enabling the component, or giving it a controller, starts every layer in its default state from
// the beginning; parameters keep their values. A disabled machine neither advances nor poses, so
// the transforms hold the pose it last wrote.
class Animator : public AnimatedComponent {
public:
    float speed = 1.0f;  // multiplies every state's speed

    Animator() = default;

    // A controller with problems is refused: each problem is logged as an error and the machine
    // keeps the controller it had.
    bool SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    void OnEnable() override;

    // Parameters. Unknown names and parameters of another type are warned about once each and
    // change nothing; the getters then answer false or 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Layers, by index (0 is the base layer). A missing layer is warned about and ignored.
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    int LayerIndex(std::string_view name) const;  // -1 when none has that name
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1
    float GetLayerWeight(int layer) const;

    // The state the layer plays ("" before a controller is set), and during a blend the one it goes to.
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    const std::string& NextStateName(int layer = 0) const;
    // How far the current state has played, in lengths of its clip (past 1 once it has run through).
    float CurrentStateNormalizedTime(int layer = 0) const;
    // Jumps straight to a state of the layer, from its beginning.
    bool Play(std::string_view state, int layer = 0);

protected:
    void Advance(float deltaTime, std::vector<ClipSample>& samples,
                 std::vector<const AnimationEvent*>& events) override;

private:
    struct Value {
        bool on = false;
        float number = 0.0f;
        int whole = 0;
    };
    // Where one layer is: its state and, while blending, the state it goes to.
    struct LayerRun {
        float weight = 1.0f;
        int current = -1;
        float time = 0.0f;  // playing time of the current state's clip, in seconds
        bool fresh = false;
        int next = -1;
        float nextTime = 0.0f;
        bool nextFresh = false;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };

    // A transition with its names looked up once, when the controller is set.
    struct Route {
        const AnimatorTransition* transition;
        int to;
        std::vector<int> parameters;  // one per condition
    };
    struct LayerRoutes {
        std::vector<std::vector<Route>> fromState;  // per state, in order
        std::vector<Route> fromAnyState;
    };

    void PlanRoutes();
    Route RouteOf(int layer, const AnimatorTransition& transition) const;
    void StartDefaultStates();
    int ParameterIndex(std::string_view name, ParameterType type, const char* operation) const;
    void Warn(const std::string& key, const std::string& message) const;
    bool LayerExists(int layer, const char* operation) const;
    const AnimatorState& StateOf(int layer, int state) const;
    float StateLength(const AnimatorState& state) const;
    bool ConditionsHold(const Route& route) const;
    void ConsumeTriggers(const Route& route);
    // Plays one state of a layer for a frame; returns its normalized time before and after.
    void PlayState(const AnimatorState& state, float& time, bool& fresh, float deltaTime, float& before, float& after,
                   std::vector<const AnimationEvent*>& events) const;
    void TryTransitions(int layer, float before, float after);
    void Begin(int layer, int to, float duration);
    int StateIndex(int layer, std::string_view name) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    std::vector<LayerRoutes> routes_;
    mutable std::vector<std::string> warned_;
};

}  // namespace hh
