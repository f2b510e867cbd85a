/*
 * Steps a layered state machine over a shared, read-only controller and turns each layer into
 * weighted clip samples and events. SetController checks the description, copies its defaults and
 * resolves names to indices; Advance then plays the states, completes blends, tries transitions
 * and appends samples, layer by layer. values_, layers_ and routes_ run parallel to the
 * controller's parameters and layers, so they have to be rebuilt together whenever it changes. The
 * parameter setters merely store values, which the conditions read during Advance.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipEvents.h"
#include "platform/core/Log.h"

namespace hh {
namespace {

// The name getters return references, so their "no state" answer needs an object that outlives the
// call.
const std::string kNoState;

const char* TypeWord(ParameterType type) {
    switch (type) {
        case ParameterType::Bool: return "bool";
        case ParameterType::Trigger: return "trigger";
        case ParameterType::Float: return "float";
        case ParameterType::Int: return "int";
    }
    return "parameter";
}

// Whether a state that went from `before` to `after` (in lengths of its clip) has reached `exit`:
// a state that holds its end stays past it; a looping one reaches it once per pass when it lies in
// the first pass, once only otherwise.
bool ExitReached(float exit, float before, float after, bool loop) {
    if (after < exit) return false;
    if (!loop) return true;
    // Counts the whole passes completed since the exit point first came up, which moves the point
    // into the current pass. With exit 0.9, going from 1.85 to 1.95 gives floor(1.05) = 1, and
    // 1.85 < 1.9 counts as reached; going on from 1.95 to 2.05 still gives 1, and 1.95 < 1.9
    // fails, so the same pass does not count twice.
    const float pass = exit < 1.0f ? std::floor(after - exit) : 0.0f;
    return before < exit + pass;
}

}  // namespace

// Both refusals come before any member changes, so a rejected controller leaves the running one,
// its parameters and its states as they were.
bool Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) {
        Log::Error(DisplayName() + ": SetController needs a controller");
        return false;
    }
    const std::vector<std::string> problems = controller->Problems();
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            Log::Error(DisplayName() + ": controller '" + controller->name + "': " + problem);
        return false;
    }
    ForgetClips();  // the old controller, and its clips, may go now
    // The argument is empty after this move; everything below has to read controller_.
    controller_ = std::move(controller);
    // One value per parameter in the controller's order, so an index from ParameterIndex or a
    // Route fits both vectors. Values set under the previous controller are dropped.
    values_.clear();
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back(Value{p.defaultBool, p.defaultFloat, p.defaultInt});
    // A fresh LayerRun per layer also discards weights given through SetLayerWeight; the
    // controller's own weights are then copied in.
    layers_.assign(controller_->layers.size(), LayerRun{});
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].weight = controller_->layers[i].weight;
    // Routes hold pointers into the controller, which controller_ keeps alive, so they must be
    // planned again for each new one.
    PlanRoutes();
    StartDefaultStates();
    return true;
}

void Animator::OnEnable() { StartDefaultStates(); }

// Resolves the target state and the tested parameters to indices, so that the per-frame checks
// compare no strings. The parameter indices follow the order of the conditions, and ConditionsHold
// pairs the two by position: a first condition on the third parameter stores 2 at position 0.
Animator::Route Animator::RouteOf(int layer, const AnimatorTransition& transition) const {
    Route route{&transition, StateIndex(layer, transition.to), {}};
    for (const TransitionCondition& condition : transition.conditions) {
        const auto& parameters = controller_->parameters;
        const auto found = std::find_if(parameters.begin(), parameters.end(),
                                        [&](const AnimatorParameter& p) { return p.name == condition.parameter; });
        route.parameters.push_back(static_cast<int>(found - parameters.begin()));
    }
    return route;
}

// The controller passed its checks, so every name a transition uses is there to be found.
void Animator::PlanRoutes() {
    routes_.assign(controller_->layers.size(), LayerRoutes{});
    for (std::size_t l = 0; l < routes_.size(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        const int index = static_cast<int>(l);
        for (const AnimatorState& state : layer.states) {
            // A state without transitions gets an empty list too, because TryTransitions indexes
            // fromState by state number.
            routes_[l].fromState.emplace_back();
            for (const AnimatorTransition& transition : state.transitions)
                routes_[l].fromState.back().push_back(RouteOf(index, transition));
        }
        for (const AnimatorTransition& transition : layer.anyStateTransitions)
            routes_[l].fromAnyState.push_back(RouteOf(index, transition));
    }
}

// Puts each layer at the beginning of its default state and drops any blend in progress. Weights
// and parameter values are left alone. elapsed and duration need no reset, since they are read
// only while next is set and Begin fills them in first.
void Animator::StartDefaultStates() {
    if (!controller_) return;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerRun& run = layers_[i];
        run.current = StateIndex(static_cast<int>(i), controller_->layers[i].defaultState);
        run.time = 0.0f;
        run.fresh = true;
        run.next = -1;
    }
}

// ---- parameters ------------------------------------------------------------------------------

void Animator::Warn(const std::string& key, const std::string& message) const {
    // The key, not the message, decides whether a warning is a repeat. Keys are kept when the
    // controller changes, so a warning given once stays silent afterwards. The list is mutable
    // because const getters warn as well.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(DisplayName() + ": " + message);
}

// Answers the parameter's index, or -1 after a warning when the name is unknown, the type differs
// or no controller is set. Parameter names are unique in an accepted controller, so a type
// mismatch ends the search. The operation is part of the key: SetBool and GetBool on the same
// missing name each warn once.
int Animator::ParameterIndex(std::string_view name, ParameterType type, const char* operation) const {
    if (controller_)
        for (std::size_t i = 0; i < controller_->parameters.size(); ++i) {
            const AnimatorParameter& p = controller_->parameters[i];
            if (p.name != name) continue;
            if (p.type == type) return static_cast<int>(i);
            Warn(std::string(operation) + ":" + std::string(name),
                 std::string(operation) + ": parameter '" + std::string(name) + "' is a " + TypeWord(p.type) +
                     ", not a " + TypeWord(type));
            return -1;
        }
    Warn(std::string(operation) + ":" + std::string(name),
         std::string(operation) + ": no parameter named '" + std::string(name) + "'");
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = ParameterIndex(name, ParameterType::Bool, "SetBool"); i >= 0) values_[static_cast<std::size_t>(i)].on = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name, ParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].on;
}

// Shares the `on` field with bools. Setting a trigger twice before a transition uses it is the
// same as setting it once.
void Animator::SetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(name, ParameterType::Trigger, "SetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)].on = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(name, ParameterType::Trigger, "ResetTrigger"); i >= 0) values_[static_cast<std::size_t>(i)].on = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = ParameterIndex(name, ParameterType::Trigger, "IsTriggerSet");
    return i >= 0 && values_[static_cast<std::size_t>(i)].on;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Infinities are refused along with NaN, and the parameter keeps its previous value. The key
    // differs from the one ParameterIndex uses, so this warning does not silence a later one about
    // the name.
    if (!std::isfinite(value)) {
        Warn("SetFloat:nan:" + std::string(name), "SetFloat: ignored a value for '" + std::string(name) + "' that is not a number");
        return;
    }
    if (const int i = ParameterIndex(name, ParameterType::Float, "SetFloat"); i >= 0) values_[static_cast<std::size_t>(i)].number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name, ParameterType::Float, "GetFloat");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = ParameterIndex(name, ParameterType::Int, "SetInteger"); i >= 0) values_[static_cast<std::size_t>(i)].whole = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterIndex(name, ParameterType::Int, "GetInteger");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].whole : 0;
}

// ---- layers and states -----------------------------------------------------------------------

bool Animator::LayerExists(int layer, const char* operation) const {
    // Without a controller the layer count is 0, so every index fails here. Callers that test
    // controller_ first do so to answer without a warning.
    if (layer >= 0 && layer < LayerCount()) return true;
    Warn(std::string(operation) + ":layer" + std::to_string(layer),
         std::string(operation) + ": no layer " + std::to_string(layer) + " (the machine has " +
             std::to_string(LayerCount()) + ")");
    return false;
}

int Animator::LayerIndex(std::string_view name) const {
    if (!controller_) return -1;
    for (std::size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!LayerExists(layer, "SetLayerWeight")) return;
    // Non-finite weights become 0, since clamp would let NaN through into the sample weights.
    layers_[static_cast<std::size_t>(layer)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

float Animator::GetLayerWeight(int layer) const {
    return LayerExists(layer, "GetLayerWeight") ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

// Needs a controller and a valid layer index, neither of which it checks. The answer is -1 when
// the layer has no such state.
int Animator::StateIndex(int layer, std::string_view name) const {
    const std::vector<AnimatorState>& states = controller_->layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimatorState& Animator::StateOf(int layer, int state) const {
    return controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

// The reference points into the controller, so copy the name if it has to outlast a SetController
// call.
const std::string& Animator::CurrentStateName(int layer) const {
    if (!controller_ || !LayerExists(layer, "CurrentStateName")) return kNoState;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    return run.current >= 0 ? StateOf(layer, run.current).name : kNoState;
}

bool Animator::IsInTransition(int layer) const {
    return controller_ && LayerExists(layer, "IsInTransition") && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

const std::string& Animator::NextStateName(int layer) const {
    if (!IsInTransition(layer)) return kNoState;
    return StateOf(layer, layers_[static_cast<std::size_t>(layer)].next).name;
}

float Animator::CurrentStateNormalizedTime(int layer) const {
    if (!controller_ || !LayerExists(layer, "CurrentStateNormalizedTime")) return 0.0f;
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    return run.current >= 0 ? run.time / StateLength(StateOf(layer, run.current)) : 0.0f;
}

// Skips conditions and exit times and leaves triggers set. A blend in progress is dropped without
// finishing, and playing the current state again restarts it. An unknown state changes nothing and
// returns false.
bool Animator::Play(std::string_view state, int layer) {
    if (!controller_ || !LayerExists(layer, "Play")) return false;
    const int index = StateIndex(layer, state);
    if (index < 0) {
        Warn("Play:" + std::string(state), "Play: layer " + std::to_string(layer) + " has no state '" + std::string(state) + "'");
        return false;
    }
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    run.current = index;
    run.time = 0.0f;
    run.fresh = true;
    run.next = -1;
    return true;
}

// ---- the frame -------------------------------------------------------------------------------

// A state without a clip counts as one second long, so exit times still mean something.
float Animator::StateLength(const AnimatorState& state) const {
    // The result is always above zero, which the divisions into normalized time depend on; a clip
    // of length 0 is therefore treated like a missing one.
    return state.clip && state.clip->length > 0.0f ? state.clip->length : 1.0f;
}

// All conditions must hold. An empty list holds at once, which leaves a transition with just an
// exit time to that time alone.
bool Animator::ConditionsHold(const Route& route) const {
    const std::vector<TransitionCondition>& conditions = route.transition->conditions;
    for (std::size_t c = 0; c < conditions.size(); ++c) {
        const TransitionCondition& condition = conditions[c];
        const std::size_t parameter = static_cast<std::size_t>(route.parameters[c]);
        const Value& value = values_[parameter];
        // Greater and Less work on both number types, so an int is converted to float for them.
        const float number = controller_->parameters[parameter].type == ParameterType::Int
                                 ? static_cast<float>(value.whole)
                                 : value.number;
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::If: holds = value.on; break;
            case ConditionMode::IfNot: holds = !value.on; break;
            case ConditionMode::Greater: holds = number > condition.threshold; break;
            case ConditionMode::Less: holds = number < condition.threshold; break;
            // The threshold is stored as a float and rounded to the nearest int before comparing:
            // 2.6 tests for 3.
            case ConditionMode::Equals: holds = value.whole == static_cast<int>(std::lround(condition.threshold)); break;
            case ConditionMode::NotEqual: holds = value.whole != static_cast<int>(std::lround(condition.threshold)); break;
        }
        if (!holds) return false;
    }
    return true;
}

// Clears just the triggers this route tests; others stay set for later transitions. It runs once
// the route is certain to fire, so a failed attempt uses nothing up.
void Animator::ConsumeTriggers(const Route& route) {
    for (const int parameter : route.parameters) {
        const std::size_t i = static_cast<std::size_t>(parameter);
        if (controller_->parameters[i].type == ParameterType::Trigger) values_[i].on = false;
    }
}

// Updates time and fresh in place, for the current state or the one being blended in. before and
// after are taken ahead of the folding, so a looping state's step across its end still shows as
// growing time: with a 2 second clip, 1.9 to 2.1 seconds gives 0.95 to 1.05, as ExitReached needs.
void Animator::PlayState(const AnimatorState& state, float& time, bool& fresh, float deltaTime, float& before,
                         float& after, std::vector<const AnimationEvent*>& events) const {
    const float length = StateLength(state);
    // A state entered this frame has not reached even its start yet, so an exit time of 0 counts.
    before = fresh ? -1.0f : time / length;
    const float from = time;
    // A speed that is not a number, or runs the time off the scale, holds the state where it is.
    time = SteppedTime(time, deltaTime * state.speed * speed);
    after = time / length;
    const WrapMode mode = state.loop ? WrapMode::Loop : WrapMode::ClampForever;
    // Events need the unfolded span and the flag as it was on entry, so this comes before fresh is
    // cleared and the time is folded.
    if (state.clip) CollectEvents(*state.clip, mode, from, time, fresh, events);
    fresh = false;
    time = FoldedTime(time, length, mode);
}

// Without a duration the layer switches at once, which also keeps a zero duration out of the
// division in Advance. Otherwise current stays where it is, and next starts from its beginning
// beside it.
void Animator::Begin(int layer, int to, float duration) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    if (duration <= 0.0f) {
        run.current = to;
        run.time = 0.0f;
        run.fresh = true;
        run.next = -1;
        return;
    }
    run.next = to;
    run.nextTime = 0.0f;
    run.nextFresh = true;
    run.elapsed = 0.0f;
    run.duration = duration;
}

// Fires at most one transition per call. before and after must belong to the current state, in
// lengths of its clip, as PlayState returned them.
void Animator::TryTransitions(int layer, float before, float after) {
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const LayerRoutes& routes = routes_[static_cast<std::size_t>(layer)];
    const bool loops = StateOf(layer, run.current).loop;
    const auto fire = [&](const Route& route, bool fromAnyState) {
        const AnimatorTransition& transition = *route.transition;
        if (!ConditionsHold(route)) return false;
        if (transition.exitTime && !ExitReached(*transition.exitTime, before, after, loops)) return false;
        // Without this, an any-state transition on a bool that stays true would restart its target
        // again and again. A state's own transition back to itself is not held back.
        if (fromAnyState && route.to == run.current && !transition.canTransitionToSelf) return false;
        ConsumeTriggers(route);
        Begin(layer, route.to, transition.duration);
        return true;
    };
    // Returning right after a transition fires matters, because Begin may already have changed
    // run.current, which selects the list below.
    for (const Route& route : routes.fromAnyState)
        if (fire(route, true)) return;
    for (const Route& route : routes.fromState[static_cast<std::size_t>(run.current)])
        if (fire(route, false)) return;
}

// Appends to samples and events in layer order. Within a layer, playing comes first, then the end
// of a blend, then transitions, then sampling, so a transition that fires shows in the same
// frame's samples.
void Animator::Advance(float deltaTime, std::vector<ClipSample>& samples, std::vector<const AnimationEvent*>& events) {
    if (!controller_) return;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        LayerRun& run = layers_[static_cast<std::size_t>(layer)];
        if (run.current < 0) continue;
        float before = 0.0f;
        float after = 0.0f;
        PlayState(StateOf(layer, run.current), run.time, run.fresh, deltaTime, before, after, events);
        if (run.next >= 0) {
            float nextBefore = 0.0f;
            float nextAfter = 0.0f;
            PlayState(StateOf(layer, run.next), run.nextTime, run.nextFresh, deltaTime, nextBefore, nextAfter, events);
            // Blending runs on the plain frame time, so the speeds of the component and its states
            // do not change how long it takes.
            run.elapsed += deltaTime;
            // The small tolerance keeps rounding in the summed frame times from stretching a blend
            // by one more frame.
            if (run.elapsed >= run.duration - 1e-6f) {
                // The new state carries on from the time it reached while blending. Its fresh flag
                // needs no copy, as PlayState has cleared both flags by now. before and after
                // switch over as well, so the transitions tried next are measured on the new
                // state.
                run.current = run.next;
                run.time = run.nextTime;
                run.next = -1;
                before = nextBefore;
                after = nextAfter;
            }
        }
        if (run.next < 0) TryTransitions(layer, before, after);

        const auto sample = [&](int index, float time, float weight) {
            const AnimatorState& state = StateOf(layer, index);
            if (!state.clip) return;
            const WrapMode mode = state.loop ? WrapMode::Loop : WrapMode::ClampForever;
            // The sample holds a bare clip pointer, valid as long as the controller is; that is
            // why SetController calls ForgetClips before replacing it.
            samples.push_back({state.clip.get(), WrappedTime(time, state.clip->length, mode), weight, layer});
        };
        if (run.next >= 0) {
            // The two weights add up to the layer's weight: 0.1 s into a 0.25 s blend gives 0.4,
            // so a layer at 0.5 splits into 0.3 and 0.2. A blend begun this frame has elapsed 0
            // and still shows the old state in full.
            const float blend = std::clamp(run.elapsed / run.duration, 0.0f, 1.0f);
            sample(run.current, run.time, run.weight * (1.0f - blend));
            sample(run.next, run.nextTime, run.weight * blend);
        } else {
            sample(run.current, run.time, run.weight);
        }
    }
}

}  // namespace hh
