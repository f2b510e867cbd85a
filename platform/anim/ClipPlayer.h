#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/ClipState.h"

namespace hh {

// Plays clips by name on the transforms at and below its object: each clip with its wrap mode,
// layer, speed and weight; play, cross-fade, blend, stop.
//
// Play and CrossFade act on the clip's layer: Play stops the layer's other clips at once,
// CrossFade fades them out (and stops them when they reach weight 0) while it fades the clip in,
// every weight moving at 1 / fade length per second. A clip that is already playing keeps its
// time; one that was stopped starts from the beginning. Clips of one layer blend by weight; higher
// layers override lower ones by their weight (PoseMixer).
class ClipPlayer : public AnimatedComponent {
public:
    float defaultFadeLength = 0.3f;  // seconds, for CrossFade without a fade length

    ClipPlayer() = default;

    // Adds a clip under its own name or `name`, replacing a clip of that name.
    ClipState& AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    int ClipCount() const { return static_cast<int>(states_.size()); }
    // The clip of that name, or nullptr.
    ClipState* State(std::string_view name);
    const ClipState* State(std::string_view name) const;
    // The clip of that name; throws std::out_of_range naming it when there is none.
    ClipState& operator[](std::string_view name);

    // The wrap mode of clips that ask for none. Setting it sets every clip held now as well; a
    // clip's own wrap mode can be changed afterwards.
    WrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode);

    // Each returns false, with a warning, when the player holds no clip of that name.
    bool Play(std::string_view name);
    bool CrossFade(std::string_view name);
    bool CrossFade(std::string_view name, float fadeLength);
    // Fades one clip's weight to `targetWeight`, leaving the others alone.
    bool Blend(std::string_view name, float targetWeight, float fadeLength);
    void Stop(std::string_view name);
    void Stop();

    bool IsPlaying(std::string_view name) const;
    bool IsPlaying() const;  // any clip
    // The clip's length in seconds (whatever its speed), or 0 with a warning.
    float ClipLength(std::string_view name) const;

protected:
    void Advance(float deltaTime, std::vector<ClipSample>& samples,
                 std::vector<const AnimationEvent*>& events) override;

private:
    ClipState* Require(std::string_view name, const char* operation);
    const ClipState* Require(std::string_view name, const char* operation) const;
    WrapMode ResolvedWrapMode(const ClipState& state) const;
    static void Start(ClipState& state, float weight);
    static void FadeTo(ClipState& state, float target, float fadeLength, bool stopAtZero);

    std::vector<std::unique_ptr<ClipState>> states_;
    WrapMode wrapMode_ = WrapMode::Default;
};

}  // namespace hh
