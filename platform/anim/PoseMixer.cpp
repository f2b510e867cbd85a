/*
 * Resolves clip tracks to transform slots and bound numbers, then blends each frame's samples into
 * them. Apply sorts the samples by layer, binds their clips, clears the frame buffers, and for
 * each layer runs GatherLayer, which shares out weight, before AddLayer, which adds the sampled
 * values. Write comes last, filling the unclaimed weight with the rest values. The steps
 * communicate through per-channel buffers sized by Reset, so slots and numbers must not change
 * between Reset and Write.
 */
#include "platform/anim/PoseMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace hh {
namespace {

// The channel numbers have to match the Channel enum: 0 position, 1 rotation, and 2, the default
// case, scale.
bool HasChannel(const BoneTrack& track, int channel) {
    switch (channel) {
        case 0: return !track.position.Empty();
        case 1: return !track.rotation.Empty();
        default: return !track.scale.Empty();
    }
}

// Weights below 0, and weights that are not numbers, count as 0.
float UsableWeight(float weight) { return weight > 0.0f && std::isfinite(weight) ? weight : 0.0f; }

}  // namespace

// Only the address is kept, so the owner has to outlive the mixer.
PoseMixer::PoseMixer(const Component& owner) : owner_(&owner) {}

// The rest pose is taken again from whatever local values the transforms have when they are next
// bound. Clip bindings go too, because they hold indices into the cleared slots.
void PoseMixer::Rebind() {
    slots_.clear();
    slotOfPath_.clear();
    bindings_.clear();
}

int PoseMixer::SlotFor(const std::string& path) {
    if (const auto found = slotOfPath_.find(path); found != slotOfPath_.end()) return found->second;
    Transform& root = owner_->transform();
    Transform* transform = path.empty() ? &root : root.Find(path);
    int slot = -1;
    if (transform) {
        slot = static_cast<int>(slots_.size());
        // The life token is kept beside the raw pointer so that Write can tell whether the
        // transform still exists.
        slots_.push_back(Slot{transform, transform->Life(), transform->LocalPosition(), transform->LocalRotation(),
                              transform->LocalScale()});
    }
    // A failed lookup is remembered as -1 as well, so a transform added later under this path is
    // found only after Rebind.
    slotOfPath_.emplace(path, slot);
    return slot;
}

// The life token must not be null, since Write dereferences it.
void PoseMixer::BindFloat(std::string property, float& value, std::shared_ptr<LifeToken> life) {
    // Erasing shifts the indices of later numbers, another reason why the clip bindings are
    // cleared below.
    std::erase_if(numbers_, [&](const Number& number) { return number.property == property; });
    numbers_.push_back(Number{std::move(property), &value, std::move(life), value});
    bindings_.clear();  // clips bound before may name it
}

// The index holds until the next BindFloat; -1 means nothing is bound under that name.
int PoseMixer::NumberFor(const std::string& property) const {
    for (std::size_t i = 0; i < numbers_.size(); ++i)
        if (numbers_[i].property == property) return static_cast<int>(i);
    return -1;
}

// Messages are remembered by their full text and survive Rebind, so binding the same clip again
// does not repeat them.
void PoseMixer::WarnOnce(const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.push_back(message);
    Log::Warning(owner_->DisplayName() + ": " + message);
}

const PoseMixer::ClipBinding& PoseMixer::Binding(const AnimationClip& clip) {
    if (const auto found = bindings_.find(&clip); found != bindings_.end()) return found->second;
    ClipBinding binding;
    binding.tracks.reserve(clip.tracks.size());
    for (const BoneTrack& track : clip.tracks) {
        const int slot = SlotFor(track.path);
        if (slot < 0)
            WarnOnce("clip '" + clip.name + "' animates '" + track.path + "', which is not below '" +
                     owner_->gameObject().name + "'; that track is skipped");
        // A skipped track still gets its -1 entry, which keeps the binding's indices in step with
        // the clip's tracks.
        binding.tracks.push_back(slot);
    }
    for (const FloatTrack& track : clip.floats) {
        const int number = NumberFor(track.property);
        if (number < 0)
            WarnOnce("clip '" + clip.name + "' animates the number '" + track.property +
                     "', which nothing has bound; that track is skipped");
        binding.floats.push_back(number);
    }
    // References to elements of an unordered_map survive later insertions, so Apply can hold
    // pointers to several bindings while it adds more.
    return bindings_.emplace(&clip, std::move(binding)).first->second;
}

void PoseMixer::Reset() {
    const std::size_t n = slots_.size();
    const std::size_t channels = n * kChannels + numbers_.size();
    position_.assign(n, glm::vec3(0.0f));
    // All zero rather than the identity, because this is the start of a sum.
    rotation_.assign(n, glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
    scale_.assign(n, glm::vec3(0.0f));
    number_.assign(numbers_.size(), 0.0f);
    // Each channel starts with its full weight of 1 to give away.
    remaining_.assign(channels, 1.0f);
    layerWeight_.assign(channels, 0.0f);
    layerShare_.assign(channels, 0.0f);
    touched_.assign(channels, 0);
}

void PoseMixer::Apply(std::span<const ClipSample> samples) {
    ordered_.clear();
    for (const ClipSample& sample : samples)
        if (sample.clip) ordered_.push_back(sample);
    // With no samples nothing is written, and the transforms keep their last pose.
    if (ordered_.empty()) return;
    // Highest layer first, keeping the given order within a layer. A character has a handful of
    // samples: an insertion sort, which needs no scratch memory, is the quickest.
    for (std::size_t i = 1; i < ordered_.size(); ++i)
        for (std::size_t j = i; j > 0 && ordered_[j - 1].layer < ordered_[j].layer; --j)
            std::swap(ordered_[j - 1], ordered_[j]);
    // Binding may add slots, so bind everything before sizing the frame's buffers.
    orderedBindings_.clear();
    for (const ClipSample& sample : ordered_) orderedBindings_.push_back(&Binding(*sample.clip));
    Reset();

    std::size_t first = 0;
    // Each turn handles one run of equal layers. Higher layers must go first, as each lowers the
    // remaining weight that the next one sees.
    while (first < ordered_.size()) {
        std::size_t end = first + 1;
        while (end < ordered_.size() && ordered_[end].layer == ordered_[first].layer) ++end;
        const std::span<const ClipSample> layer(ordered_.data() + first, end - first);
        const std::span<const ClipBinding* const> bindings(orderedBindings_.data() + first, end - first);
        GatherLayer(layer, bindings);
        AddLayer(layer, bindings);
        first = end;
    }
    Write();
}

// How much of each channel's remaining weight this layer takes, and each of its clips' share.
void PoseMixer::GatherLayer(std::span<const ClipSample> layer, std::span<const ClipBinding* const> bindings) {
    // Weight sums belong to one layer, while remaining_ and touched_ carry on through the whole
    // frame.
    std::fill(layerWeight_.begin(), layerWeight_.end(), 0.0f);
    for (std::size_t s = 0; s < layer.size(); ++s) {
        const AnimationClip& clip = *layer[s].clip;
        const float weight = UsableWeight(layer[s].weight);
        for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
            const int slot = bindings[s]->tracks[t];
            if (slot < 0) continue;
            for (int c = 0; c < kChannels; ++c) {
                if (!HasChannel(clip.tracks[t], c)) continue;
                const std::size_t i = static_cast<std::size_t>(slot) * kChannels + c;
                layerWeight_[i] += weight;
                // Set even when the weight is 0, so a clip at zero weight still has its channels
                // written, with the rest value filling what nobody takes.
                touched_[i] = 1;
            }
        }
        for (std::size_t f = 0; f < clip.floats.size(); ++f) {
            const int number = bindings[s]->floats[f];
            if (number < 0 || clip.floats[f].curve.Empty()) continue;
            const std::size_t i = NumberChannel(number);
            layerWeight_[i] += weight;
            touched_[i] = 1;
        }
    }
    for (std::size_t i = 0; i < layerWeight_.size(); ++i) {
        const float sum = layerWeight_[i];
        // Avoids dividing by zero when no clip of this layer has weight on the channel.
        if (sum <= 0.0f) {
            layerShare_[i] = 0.0f;
            continue;
        }
        // Clips weighing 0.6 and 0.9 sum to 1.5; with 1 remaining, the share is 0.667 and they end
        // up at 0.4 and 0.6. A lone clip at 0.3 keeps its weight and leaves 0.7 to the layers
        // below.
        const float take = std::min(sum, remaining_[i]);
        layerShare_[i] = take / sum;
        remaining_[i] -= take;
    }
}

// Needs the shares GatherLayer has just computed for this same layer. A clip's final weight on a
// channel is its own weight times the channel's share.
void PoseMixer::AddLayer(std::span<const ClipSample> layer, std::span<const ClipBinding* const> bindings) {
    for (std::size_t s = 0; s < layer.size(); ++s) {
        const AnimationClip& clip = *layer[s].clip;
        const float weight = UsableWeight(layer[s].weight);
        if (weight <= 0.0f) continue;
        for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
            const int slot = bindings[s]->tracks[t];
            if (slot < 0) continue;
            const BoneTrack& track = clip.tracks[t];
            const std::size_t base = static_cast<std::size_t>(slot) * kChannels;
            const std::size_t at = static_cast<std::size_t>(slot);
            if (!track.position.Empty()) {
                // The share is 0 once higher layers have used up the channel, which also saves
                // sampling the curve.
                const float w = weight * layerShare_[base + kPosition];
                if (w > 0.0f) position_[at] += track.position.Sample(layer[s].time) * w;
            }
            if (!track.rotation.Empty()) {
                const float w = weight * layerShare_[base + kRotation];
                if (w > 0.0f) {
                    glm::quat q = track.rotation.Sample(layer[s].time);
                    // q and -q are one rotation: add each on the side of what is summed already.
                    if (glm::dot(q, rotation_[at]) < 0.0f) q = -q;
                    rotation_[at] += q * w;
                }
            }
            if (!track.scale.Empty()) {
                const float w = weight * layerShare_[base + kScale];
                if (w > 0.0f) scale_[at] += track.scale.Sample(layer[s].time) * w;
            }
        }
        for (std::size_t f = 0; f < clip.floats.size(); ++f) {
            const int number = bindings[s]->floats[f];
            if (number < 0 || clip.floats[f].curve.Empty()) continue;
            const float w = weight * layerShare_[NumberChannel(number)];
            if (w > 0.0f) number_[static_cast<std::size_t>(number)] += clip.floats[f].curve.Sample(layer[s].time) * w;
        }
    }
}

void PoseMixer::Write() {
    for (std::size_t at = 0; at < slots_.size(); ++at) {
        const Slot& slot = slots_[at];
        // Checked before the pointer is used, since the transform may have gone after it was
        // bound.
        if (!slot.life->alive) continue;
        const std::size_t base = at * kChannels;
        if (touched_[base + kPosition])
            slot.transform->SetLocalPosition(position_[at] + slot.restPosition * remaining_[base + kPosition]);
        if (touched_[base + kRotation]) {
            // The rest rotation is brought to the same side as the sum too, or the two would
            // partly cancel.
            const glm::quat rest = glm::dot(slot.restRotation, rotation_[at]) < 0.0f ? -slot.restRotation : slot.restRotation;
            const glm::quat q = rotation_[at] + rest * remaining_[base + kRotation];
            // Opposing rotations can cancel to almost nothing, leaving no direction to normalise;
            // the transform then keeps its current rotation. Otherwise normalising restores unit
            // length, which a weighted sum loses.
            if (glm::dot(q, q) > 1e-12f) slot.transform->SetLocalRotation(glm::normalize(q));
        }
        if (touched_[base + kScale])
            slot.transform->SetLocalScale(scale_[at] + slot.restScale * remaining_[base + kScale]);
    }
    for (std::size_t n = 0; n < numbers_.size(); ++n) {
        const Number& number = numbers_[n];
        const std::size_t channel = NumberChannel(static_cast<int>(n));
        // If the clips took 0.25 in total, the number becomes their weighted sum plus 0.75 of its
        // rest value.
        if (touched_[channel] && number.life->alive) *number.value = number_[n] + number.rest * remaining_[channel];
    }
}

}  // namespace hh
