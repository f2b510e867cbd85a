#include "platform/audio/PlayClipAtPoint.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace hh {
namespace {

// Follows the audio clock rather than a timer in game time, so a paused game (time scale 0) or a
// pitched clip still frees the object exactly when the sound has ended.
class RemoveWhenSilent : public Component {
public:
    explicit RemoveWhenSilent(AudioSource& source) : source_(&source) {}

    void LateUpdate() override {
        if (!source_->IsPlaying()) Destroy(gameObject());
    }

private:
    AudioSource* source_;
};

}  // namespace

AudioSource* PlayClipAtPoint(const AudioClipPtr& clip, const glm::vec3& position, float volume) {
    if (!clip) return nullptr;
    GameObject& object = GameObject::Create("One shot audio");
    object.transform.SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetSpatialBlend(1.0f);
    source.SetVolume(volume);
    source.Play();
    object.AddComponent<RemoveWhenSilent>(source);
    return &source;
}

}  // namespace hh
