#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/AudioClip.h"

namespace hh {

class AudioSource;

// Plays `clip` once, fully 3D, from `position` in the current engine's active scene, on a temporary
// object named "One shot audio" that removes itself at the end of the frame in which the clip stops.
// Returns that object's source, or nullptr (and does nothing) for an absent clip.
AudioSource* PlayClipAtPoint(const AudioClipPtr& clip, const glm::vec3& position, float volume = 1.0f);

}  // namespace hh
