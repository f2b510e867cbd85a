/*
 * Keeps a list of named clip states and turns them, once a frame, into weighted pose samples and
 * passed events. Play, CrossFade and Blend only change a state, through Start (where and at what
 * weight it begins) and FadeTo (where its weight is heading). Advance does the moving: it steps
 * the fade, then the time, gathers events, and emits one sample for each clip still playing. The
 * playing, fade and fresh flags in ClipState are the whole link between the two halves.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/anim/ClipEvents.h"
#include "platform/core/Log.h"

namespace hh {

// The returned reference stays good while other clips come and go, because each state has its own
// allocation; it ends when this clip is removed or replaced.
ClipState& ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) throw std::invalid_argument("ClipPlayer::AddClip needs a clip");
    if (name.empty()) name = clip->name;
    // Keeps names unique, which State relies on when it returns the first match. A replaced clip
    // loses its progress, and the new state starts out not playing.
    RemoveClip(name);
    states_.push_back(std::make_unique<ClipState>(std::move(name), std::move(clip)));
    return *states_.back();
}

void ClipPlayer::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& state) {
        if (state->Name() != name) return false;
        // Runs before the state is erased, while its share of the clip still keeps the reference
        // valid.
        ForgetClip(state->Clip());
        return true;
    });
}

ClipState* ClipPlayer::State(std::string_view name) {
    for (const auto& state : states_)
        if (state->Name() == name) return state.get();
    return nullptr;
}

const ClipState* ClipPlayer::State(std::string_view name) const {
    for (const auto& state : states_)
        if (state->Name() == name) return state.get();
    return nullptr;
}

ClipState& ClipPlayer::operator[](std::string_view name) {
    if (ClipState* state = State(name)) return *state;
    throw std::out_of_range(DisplayName() + " holds no clip named '" + std::string(name) + "'");
}

ClipState* ClipPlayer::Require(std::string_view name, const char* operation) {
    // Casting const away is allowed because this overload runs on a non-const player, so the
    // lookup and its warning are written once.
    return const_cast<ClipState*>(std::as_const(*this).Require(name, operation));
}

const ClipState* ClipPlayer::Require(std::string_view name, const char* operation) const {
    if (const ClipState* state = State(name)) return state;
    Log::Warning(DisplayName() + ": " + operation + ": no clip named '" + std::string(name) + "'");
    return nullptr;
}

void ClipPlayer::SetWrapMode(WrapMode mode) {
    wrapMode_ = mode;
    for (const auto& state : states_) state->wrapMode = mode;
}

// The clip's own mode wins, then the player's, then Once, so the result is never Default.
WrapMode ClipPlayer::ResolvedWrapMode(const ClipState& state) const {
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    return wrapMode_ != WrapMode::Default ? wrapMode_ : WrapMode::Once;
}

// ---- operations ------------------------------------------------------------------------------

void ClipPlayer::Start(ClipState& state, float weight) {
    // A clip already playing keeps its time and weight, so a fade continues from the current
    // weight without a jump.
    if (!state.playing_) {
        state.playing_ = true;
        state.fresh_ = true;
        // Played backwards, a clip begins at its end.
        state.time = state.speed < 0.0f ? state.Length() : 0.0f;
        state.weight = weight;
    }
}

void ClipPlayer::FadeTo(ClipState& state, float target, float fadeLength, bool stopAtZero) {
    state.targetWeight_ = target;
    state.stopWhenFaded_ = stopAtZero;
    // Zero, negative, infinite and NaN lengths fall through to the immediate jump below. A rate of
    // 0 means "not fading", so an infinite length could not be expressed as one.
    if (fadeLength > 0.0f && std::isfinite(fadeLength)) {
        state.fadeRate_ = 1.0f / fadeLength;
        return;
    }
    state.fadeRate_ = 0.0f;
    state.weight = target;
    if (stopAtZero && target <= 0.0f) state.playing_ = false;
}

bool ClipPlayer::Play(std::string_view name) {
    ClipState* state = Require(name, "Play");
    if (!state) return false;
    for (const auto& other : states_)
        if (other.get() != state && other->layer == state->layer) other->playing_ = false;
    Start(*state, 1.0f);
    // Sets full weight even if the clip was already playing, and cancels a fade-out that would
    // otherwise stop it.
    FadeTo(*state, 1.0f, 0.0f, false);
    return true;
}

bool ClipPlayer::CrossFade(std::string_view name) { return CrossFade(name, defaultFadeLength); }

bool ClipPlayer::CrossFade(std::string_view name, float fadeLength) {
    // Written as a negation so that NaN also goes to Play.
    if (!(fadeLength > 0.0f)) return Play(name);
    ClipState* state = Require(name, "CrossFade");
    if (!state) return false;
    for (const auto& other : states_)
        if (other.get() != state && other->layer == state->layer && other->playing_)
            FadeTo(*other, 0.0f, fadeLength, true);
    Start(*state, 0.0f);
    FadeTo(*state, 1.0f, fadeLength, false);
    return true;
}

bool ClipPlayer::Blend(std::string_view name, float targetWeight, float fadeLength) {
    ClipState* state = Require(name, "Blend");
    if (!state) return false;
    if (!std::isfinite(targetWeight)) targetWeight = 0.0f;
    Start(*state, 0.0f);
    // With stopAtZero false, a clip blended down to 0 keeps playing silently and its time and
    // events go on.
    FadeTo(*state, std::max(targetWeight, 0.0f), fadeLength, false);
    return true;
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* state = Require(name, "Stop")) {
        state->playing_ = false;
        // The weight is left alone, since Start sets it anew on the next play.
        state->fadeRate_ = 0.0f;
        state->time = 0.0f;
    }
}

void ClipPlayer::Stop() {
    for (const auto& state : states_) {
        state->playing_ = false;
        state->fadeRate_ = 0.0f;
        state->time = 0.0f;
    }
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    // Uses State rather than Require, so asking about an unknown name gives false without a
    // warning.
    const ClipState* state = State(name);
    return state && state->playing_;
}

bool ClipPlayer::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->playing_; });
}

float ClipPlayer::ClipLength(std::string_view name) const {
    const ClipState* state = Require(name, "ClipLength");
    return state ? state->Length() : 0.0f;
}

// ---- the frame -------------------------------------------------------------------------------

void ClipPlayer::Advance(float deltaTime, std::vector<ClipSample>& samples,
                         std::vector<const AnimationEvent*>& events) {
    for (const auto& owned : states_) {
        ClipState& state = *owned;
        if (!state.playing_) continue;
        if (state.fadeRate_ > 0.0f) {
            const float step = state.fadeRate_ * deltaTime;
            const float gap = state.targetWeight_ - state.weight;
            // Landing exactly on the target avoids overshoot, and the small tolerance spares an
            // extra frame for a rounding remainder. A 0.5 s fade has rate 2, so a 0.1 s frame
            // moves the weight by 0.2.
            if (std::abs(gap) <= step + 1e-6f) {
                state.weight = state.targetWeight_;
                state.fadeRate_ = 0.0f;
            } else {
                state.weight += gap > 0.0f ? step : -step;
            }
            // A clip that has faded out leaves here, before it can add events or a sample for this
            // frame.
            if (state.fadeRate_ == 0.0f && state.stopWhenFaded_ && state.weight <= 0.0f) {
                state.playing_ = false;
                continue;
            }
        }
        const WrapMode mode = ResolvedWrapMode(state);
        const float length = state.Length();
        const float from = state.time;
        // A speed that is not a number, or runs the time off the scale, holds the clip where it is.
        state.time = SteppedTime(state.time, state.speed * deltaTime);
        // Must come before the time is folded, as CollectEvents needs the unwrapped stretch from
        // start to end.
        CollectEvents(state.Clip(), mode, from, state.time, state.fresh_, events);
        // From now on the start of a frame is the end of the one before, whose events were already
        // counted.
        state.fresh_ = false;
        state.time = FoldedTime(state.time, length, mode);
        samples.push_back({&state.Clip(), WrappedTime(state.time, length, mode), state.weight, state.layer});
        // A clip that plays once shows its last frame on the frame it gets there, then stops.
        const bool ended = state.speed >= 0.0f ? state.time >= length : state.time <= 0.0f;
        if (mode == WrapMode::Once && ended) {
            // The sample above was taken before this reset, so the final pose is still shown.
            state.playing_ = false;
            state.time = 0.0f;
        }
    }
}

}  // namespace hh
