#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"

namespace hh {

class AnimationClip;
class Component;
class Transform;

// One clip's contribution to a frame's pose: its time inside the clip, its blend weight and the
// layer it plays on.
struct ClipSample {
    const AnimationClip* clip = nullptr;
    float time = 0.0f;
    float weight = 0.0f;
    int layer = 0;
};

// Binds clips to the transforms below one animated object and writes their weighted blend.
//
// Each transform's position, rotation and scale blend on their own. Layers go from the highest
// down: a layer takes as much of the remaining weight as its clips' weights add up to (never more
// than what is left), shared among them by weight, and the layers below share what it leaves.
// Weight nobody takes goes to the rest pose, the transforms' local values when they were bound.
// A part of a transform that no sample of the frame animates is left as it is, so a component that
// stops sampling leaves its pose where it was. Numbers bound by name (BindFloat) blend the same way,
// their rest value being the one they had when bound.
class PoseMixer {
public:
    // Animates the transforms at and below `owner`'s object (looked up on first use, so the mixer
    // may be built with its component, before the component is attached).
    explicit PoseMixer(const Component& owner);

    // Writes the blend of `samples` to the bound transforms. Clips are bound on first sight; a path
    // that names nothing below the root, or a number nothing bound, is warned about once, naming
    // the owner, and skipped.
    void Apply(std::span<const ClipSample> samples);

    // Lets the clips' float tracks of that name write `value`, for as long as `life` lasts (the
    // life of the component that holds the number). Binding a name again moves it.
    void BindFloat(std::string property, float& value, std::shared_ptr<LifeToken> life);

    // Forgets every binding and rest pose, so the next Apply binds afresh (after the rig changed);
    // bound numbers stay bound.
    void Rebind();
    // Drops one clip's binding: call it before the clip may go, so that a clip made later at the
    // same address is never mistaken for it.
    void Forget(const AnimationClip& clip) { bindings_.erase(&clip); }
    // The same for every clip; the transforms and their rest pose stay.
    void ForgetClips() { bindings_.clear(); }
    int BoundTransformCount() const { return static_cast<int>(slots_.size()); }

private:
    struct Slot {
        Transform* transform;
        std::shared_ptr<LifeToken> life;
        glm::vec3 restPosition;
        glm::quat restRotation;
        glm::vec3 restScale;
    };
    struct Number {
        std::string property;
        float* value;
        std::shared_ptr<LifeToken> life;
        float rest;
    };
    // Which transform slot each of a clip's tracks writes, and which number each float track.
    struct ClipBinding {
        std::vector<int> tracks;
        std::vector<int> floats;
    };
    enum Channel { kPosition = 0, kRotation = 1, kScale = 2, kChannels = 3 };

    const ClipBinding& Binding(const AnimationClip& clip);
    int SlotFor(const std::string& path);
    int NumberFor(const std::string& property) const;
    void WarnOnce(const std::string& message);
    // Channels: three per transform slot, then one per number.
    std::size_t NumberChannel(int number) const { return slots_.size() * kChannels + static_cast<std::size_t>(number); }
    void Reset();
    void GatherLayer(std::span<const ClipSample> layer, std::span<const ClipBinding* const> bindings);
    void AddLayer(std::span<const ClipSample> layer, std::span<const ClipBinding* const> bindings);
    void Write();

    const Component* owner_;
    std::vector<Slot> slots_;
    std::vector<Number> numbers_;
    std::unordered_map<std::string, int> slotOfPath_;
    std::unordered_map<const AnimationClip*, ClipBinding> bindings_;
    std::vector<std::string> warned_;

    // Per frame: sums per slot or number, weights per channel.
    std::vector<glm::vec3> position_;
    std::vector<glm::quat> rotation_;
    std::vector<glm::vec3> scale_;
    std::vector<float> number_;
    std::vector<float> remaining_;
    std::vector<float> layerWeight_;
    std::vector<float> layerShare_;
    std::vector<unsigned char> touched_;
    std::vector<ClipSample> ordered_;
    std::vector<const ClipBinding*> orderedBindings_;
};

}  // namespace hh
