/*
 * Checks a controller description and reports each problem as a field path with what was expected
 * there. Problems hands the controller to a Checker, which walks parameters, layers, states,
 * transitions and conditions and collects findings without stopping at the first.
 * Animator::SetController refuses a controller whose list is not empty and afterwards resolves
 * names without checking again, so loosening a rule here affects the indices used there.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <set>

namespace hh {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The pairs follow what Animator::ConditionsHold reads: the flag for If and IfNot, either number
// for Greater and Less, the int alone for Equals and NotEqual. A new mode or type has to be added
// in both places.
bool ModeFits(ConditionMode mode, ParameterType type) {
    switch (mode) {
        case ConditionMode::If: return type == ParameterType::Bool || type == ParameterType::Trigger;
        case ConditionMode::IfNot: return type == ParameterType::Bool;
        case ConditionMode::Greater:
        case ConditionMode::Less: return type == ParameterType::Float || type == ParameterType::Int;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual: return type == ParameterType::Int;
    }
    return false;
}

// Words the rule of ModeFits for the message, so the two must change together. The int modes leave
// the switch for the shared return at the end.
const char* ModeNeeds(ConditionMode mode) {
    switch (mode) {
        case ConditionMode::If: return "a bool or trigger parameter";
        case ConditionMode::IfNot: return "a bool parameter";
        case ConditionMode::Greater:
        case ConditionMode::Less: return "a float or int parameter";
        case ConditionMode::Equals:
        case ConditionMode::NotEqual: break;
    }
    return "an int parameter";
}

// Meant for one run: it keeps a reference to the controller, which must outlive it, and Run moves
// the findings out.
class Checker {
public:
    explicit Checker(const AnimatorController& controller) : controller_(controller) {}

    std::vector<std::string> Run() {
        std::set<std::string> names;
        for (std::size_t i = 0; i < controller_.parameters.size(); ++i) {
            const std::string& name = controller_.parameters[i].name;
            const std::string field = "parameters[" + std::to_string(i) + "].name";
            // Empty names are not put in the set, so two of them are each reported as missing
            // rather than as duplicates.
            if (name.empty()) Problem(field, "a parameter name");
            else if (!names.insert(name).second) Problem(field, "a name no other parameter has, found " + Quoted(name));
        }
        if (controller_.layers.empty()) Problem("layers", "at least one layer");
        for (std::size_t i = 0; i < controller_.layers.size(); ++i) Layer(controller_.layers[i], "layers[" + std::to_string(i) + "]");
        return std::move(problems_);
    }

private:
    void Problem(const std::string& field, const std::string& expected) { problems_.push_back(field + ": expected " + expected); }

    void Layer(const AnimatorLayer& layer, const std::string& field) {
        // Written as a negated range so that NaN, which fails both comparisons, is reported too.
        if (!(layer.weight >= 0.0f && layer.weight <= 1.0f)) Problem(field + ".weight", "a number from 0 to 1");
        if (layer.states.empty()) Problem(field + ".states", "at least one state");
        // Filled completely before any transition is checked, so a transition may lead to a state
        // listed after its own.
        std::set<std::string> names;
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            const AnimatorState& state = layer.states[i];
            const std::string at = field + ".states[" + std::to_string(i) + "]";
            if (state.name.empty()) Problem(at + ".name", "a state name");
            else if (!names.insert(state.name).second) Problem(at + ".name", "a name no other state of the layer has, found " + Quoted(state.name));
            if (!std::isfinite(state.speed)) Problem(at + ".speed", "a number");
        }
        // A layer without states has been reported already; naming its default state as well would
        // add nothing.
        if (!layer.states.empty() && !names.contains(layer.defaultState))
            Problem(field + ".defaultState", "one of the layer's states, found " + Quoted(layer.defaultState));
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            const std::string at = field + ".states[" + std::to_string(i) + "].transitions";
            for (std::size_t t = 0; t < layer.states[i].transitions.size(); ++t)
                Transition(layer.states[i].transitions[t], names, at + "[" + std::to_string(t) + "]");
        }
        for (std::size_t t = 0; t < layer.anyStateTransitions.size(); ++t)
            Transition(layer.anyStateTransitions[t], names, field + ".anyState[" + std::to_string(t) + "]");
    }

    void Transition(const AnimatorTransition& transition, const std::set<std::string>& states, const std::string& field) {
        if (!states.contains(transition.to)) Problem(field + ".to", "one of the layer's states, found " + Quoted(transition.to));
        // The negated comparison catches negatives and NaN, the second test infinity, with which a
        // blend would never end.
        if (!(transition.duration >= 0.0f) || !std::isfinite(transition.duration)) Problem(field + ".duration", "a number of seconds, 0 or more");
        if (transition.exitTime && !(*transition.exitTime >= 0.0f && std::isfinite(*transition.exitTime)))
            Problem(field + ".exitTime", "a number, 0 or more");
        // With neither, the transition would fire as soon as it was tried, since an empty
        // condition list holds.
        if (transition.conditions.empty() && !transition.exitTime) Problem(field, "conditions or an exit time");
        for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
            const TransitionCondition& condition = transition.conditions[c];
            const std::string at = field + ".conditions[" + std::to_string(c) + "]";
            // The mode is checked only for a parameter that exists, so a condition yields one
            // problem at most, such as "layers[0].states[2].transitions[1].conditions[0].mode:
            // expected ...".
            const AnimatorParameter* parameter = controller_.FindParameter(condition.parameter);
            if (!parameter) Problem(at + ".parameter", "one of the parameters, found " + Quoted(condition.parameter));
            else if (!ModeFits(condition.mode, parameter->type)) Problem(at + ".mode", std::string("a test that fits ") + Quoted(condition.parameter) + ": this one needs " + ModeNeeds(condition.mode));
        }
    }

    const AnimatorController& controller_;
    std::vector<std::string> problems_;
};

}  // namespace

// Returns the first match, or null when there is none. The pointer leads into the parameters
// vector and holds only until that vector changes or goes away.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameter) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == parameter) return &p;
    return nullptr;
}

std::vector<std::string> AnimatorController::Problems() const { return Checker(*this).Run(); }

}  // namespace hh
