#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hh {

class AnimationClip;

enum class ParameterType { Bool, Trigger, Float, Int };

// A value the game sets and the transitions test. A trigger is a bool that the one transition
// which uses it clears as it fires.
struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,        // bool or trigger set
    IfNot,     // bool clear
    Greater,   // float or int above the threshold
    Less,      // float or int below it
    Equals,    // int equal to it
    NotEqual,  // int not equal to it
};

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

// A way from one state to another: it fires when all its conditions hold and, with an exit time,
// once the state has played that far (in lengths of its clip: 0.9 is 90 % of the first pass; a
// looping state below 1 is checked again at that point of every pass). Then the two states blend
// over `duration` seconds.
struct AnimatorTransition {
    std::string to;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;
    float duration = 0.25f;  // seconds of blending
    // Transitions from any state only: whether it may fire while the layer already plays `to`.
    bool canTransitionToSelf = false;
};

// A clip played at a speed; a looping state starts the clip over at its end, the others hold the
// last frame. A state without a clip poses nothing.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    bool loop = true;
    std::vector<AnimatorTransition> transitions;  // tried in order
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;  // how much of the pose it takes over from the layers below
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried before the state's own
};

// The description a state machine runs: parameters and layers of states and transitions. Shared,
// read-only, by every character that uses it.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    const AnimatorParameter* FindParameter(const std::string& parameter) const;
    // What is wrong with it ("layers[0].defaultState: expected one of the layer's states, found
    // \"Walk\""); empty when it can run.
    std::vector<std::string> Problems() const;
};

}  // namespace hh
